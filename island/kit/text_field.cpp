// The single-line text field: editing keys, input method, clipboard, and its drawing.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include "island/kit/input.h"
#include "island/kit/runtime.h"

namespace kit {
namespace {

// Edits and paints a field whose text lives in a binding, while the caret, the selection and the
// composed text live in its FieldState. The key and input method handlers flush pending work, look
// up the focused element, change a local copy of the text, ask for a repaint and write the binding
// last. Painting reads the same state. With no field focused, Ctrl+C goes to selected text
// instead. Line breaks in incoming text turn into spaces one for one, so its length stays the
// same.
QString oneLine(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// Null when no QGuiApplication is running, as under a plain QCoreApplication, so callers test the
// pointer before using it.
QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

// The neighbouring character boundaries, so that the caret and deletion never split a surrogate
// pair or a combined character.
int previousBoundary(const QString& text, int at) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    const qsizetype b = finder.toPreviousBoundary();
    // The finder answers -1 when there is no boundary left; the caret then stays at the start.
    // Behind an emoji made of a surrogate pair at 0 and 1, a caret at 2 moves to 0 and not to 1.
    return b < 0 ? 0 : static_cast<int>(b);
}
int nextBoundary(const QString& text, int at) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    const qsizetype b = finder.toNextBoundary();
    return b < 0 ? static_cast<int>(text.size()) : static_cast<int>(b);
}

// Ctrl+C over a selected text copies the selected part, lines kept.
bool copySelection(Runtime& rt, int qtKey, Qt::KeyboardModifiers mods) {
    const Input& in = *rt.input;
    if (!in.selecting || qtKey != Qt::Key_C || !(mods & Qt::ControlModifier)) return false;
    const auto [from, to] = in.selection();
    // An empty selection leaves the key untaken and the clipboard as it was.
    if (from >= to) return false;
    QString part = in.selecting->text->plain().mid(from, to - from);
    // TextBlock stores line breaks as line separators; they become ordinary newlines again for
    // other programs.
    part.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (QClipboard* cb = clipboard()) cb->setText(part);
    return true;
}

}  // namespace

void paintTextField(Element& e, QPainter& p) {
    const auto& d = e.node().as<TextFieldData>();
    const FieldState* f = e.field.get();
    const bool focused = f && f->focused;
    const QString text = d.text.get();
    const QFont font = qfont(e.env->font, e.env->font.size);
    const QFontMetricsF fm(font);
    // The pen, the selection and the caret need one flat colour, so a gradient foreground falls
    // back to white.
    QColor color = e.env->foreground.isGradient() ? QColor(Qt::white) : e.env->foreground.color().qcolor();
    p.save();
    p.setClipRect(e.frame.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    p.setFont(font);
    const double baseline = e.frame.top() + (e.frame.height() - fm.height()) / 2 + fm.ascent();
    // The bound text may have become shorter since the caret was last moved, so the position is
    // clamped before it cuts the text.
    const int cursor =
        f ? std::clamp(f->cursor, 0, static_cast<int>(text.size())) : static_cast<int>(text.size());
    const QString before = text.left(cursor), preedit = f ? f->preedit : QString();
    const double caretX = fm.horizontalAdvance(before) + fm.horizontalAdvance(preedit);
    // Keep the caret in view: long texts slide left.
    const double shift = std::max(0.0, caretX + 2 - e.frame.width());
    // With a frame 100 wide and the caret at 130, the shift is 32 and the caret lands at 98,
    // leaving room for its own 1.5 points.
    const double x0 = e.frame.left() - shift;
    if (text.isEmpty() && preedit.isEmpty()) {
        QColor ph = color;
        ph.setAlphaF(ph.alphaF() * 0.45);
        p.setPen(ph);
        p.drawText(QPointF(x0, baseline), d.placeholder);
    } else {
        p.setPen(color);
        if (f && f->selectAll && !text.isEmpty()) {
            QColor sel = color;
            sel.setAlphaF(0.3);
            p.fillRect(QRectF(x0, baseline - fm.ascent(), fm.horizontalAdvance(text), fm.height()), sel);
        }
        // Text before the caret, the composed text and the remainder are drawn as three pieces,
        // since the composed text is not yet part of the bound text.
        p.drawText(QPointF(x0, baseline), before);
        double x = x0 + fm.horizontalAdvance(before);
        if (!preedit.isEmpty()) {
            p.drawText(QPointF(x, baseline), preedit);
            p.drawLine(QPointF(x, baseline + 2), QPointF(x + fm.horizontalAdvance(preedit), baseline + 2));
            x += fm.horizontalAdvance(preedit);
        }
        p.drawText(QPointF(x, baseline), text.mid(cursor));
    }
    // Drawn outside the branches above so that an empty field shows its caret too, in front of the
    // placeholder.
    if (focused) p.fillRect(QRectF(x0 + caretX, baseline - fm.ascent(), 1.5, fm.height()), color);
    p.restore();
}

bool Stage::wantsTextInput() const {
    return rt_->input->focused != nullptr;
}

bool Stage::key(int qtKey, Qt::KeyboardModifiers mods, const QString& typed) {
    Runtime& rt = *rt_;
    // Pending changes are applied first, so the focused element read next belongs to the current
    // tree.
    rt.flush();
    Element* e = rt.input->focused;
    if (!e) return copySelection(rt, qtKey, mods);
    const TextFieldData d = e->node().as<TextFieldData>();  // a copy: handlers may rebuild the tree
    // The field's own handler sees each key before the editing below and can take it, Return and
    // Escape included.
    if (d.options.onKey && d.options.onKey(qtKey, mods)) return true;
    e = rt.input->focused;  // the handler may have moved the focus or removed the field
    if (!e) return true;
    FieldState& f = *e->field;
    QString text = d.text.get();
    // Needed before the boundary search and the edits, which use the caret as an index into the
    // text just read.
    f.cursor = std::clamp(f.cursor, 0, static_cast<int>(text.size()));
    const bool ctrl = mods & Qt::ControlModifier;
    auto replaceAll = [&](const QString& with) {
        text = with;
        f.cursor = static_cast<int>(text.size());
    };
    switch (qtKey) {
        case Qt::Key_Return:
        // Return and Escape count as taken even when the field has no handler for them.
        case Qt::Key_Enter:
            if (d.options.onSubmit) d.options.onSubmit();
            return true;
        case Qt::Key_Escape:
            if (d.options.onEscape) d.options.onEscape();
            return true;
        case Qt::Key_Left:
            // Caret moves change only the field's state, so they repaint and return without
            // reaching the write to the binding at the end.
            f.selectAll = false;
            f.cursor = previousBoundary(text, f.cursor);
            rt.repaint(*e);
            return true;
        case Qt::Key_Right:
            f.selectAll = false;
            f.cursor = nextBoundary(text, f.cursor);
            rt.repaint(*e);
            return true;
        case Qt::Key_Home:
            f.selectAll = false;
            f.cursor = 0;
            rt.repaint(*e);
            return true;
        case Qt::Key_End:
            f.selectAll = false;
            f.cursor = static_cast<int>(text.size());
            rt.repaint(*e);
            return true;
        case Qt::Key_Backspace:
            if (f.selectAll)
                replaceAll({});
            else if (f.cursor > 0) {
                // Removes a whole grapheme: for an e followed by a combining accent, both
                // characters go in one press.
                const int from = previousBoundary(text, f.cursor);
                text.remove(from, f.cursor - from);
                f.cursor = from;
            }
            break;
        case Qt::Key_Delete:
            if (f.selectAll)
                replaceAll({});
            else if (f.cursor < text.size())
                text.remove(f.cursor, nextBoundary(text, f.cursor) - f.cursor);
            break;
        default:
            if (ctrl && qtKey == Qt::Key_A) {
                f.selectAll = true;
                rt.repaint(*e);
                return true;
            }
            if (ctrl && (qtKey == Qt::Key_C || qtKey == Qt::Key_X)) {
                // Copying needs the whole text selected. Without that, Ctrl+C and Ctrl+X are still
                // taken but leave clipboard and text alone; a cut goes on to the common ending,
                // which writes the emptied text.
                if (QClipboard* cb = clipboard(); cb && f.selectAll) cb->setText(text);
                if (qtKey == Qt::Key_X && f.selectAll)
                    replaceAll({});
                else
                    return true;
                break;
            }
            if (ctrl && qtKey == Qt::Key_V) {
                const QString paste = clipboard() ? oneLine(clipboard()->text()) : QString();
                if (f.selectAll) replaceAll({});
                text.insert(f.cursor, paste);
                f.cursor += static_cast<int>(paste.size());
                break;
            }
            // Ctrl combinations not handled above and keys that type nothing printable are
            // reported as not taken, so the caller can use them otherwise.
            if (typed.isEmpty() || ctrl || !typed.at(0).isPrint()) return false;
            if (f.selectAll) replaceAll({});
            text.insert(f.cursor, oneLine(typed));
            // The size of typed is also the inserted size, because oneLine swaps characters
            // without adding or dropping any.
            f.cursor += static_cast<int>(typed.size());
            break;
    }
    f.selectAll = false;
    rt.repaint(*e);
    if (text != d.text.get()) d.text.set(text);  // last: the write may rebuild the tree, even remove the stage
    return true;
}

void Stage::inputMethod(const QString& commit, const QString& preedit) {
    rt_->flush();  // like a key: a focus moved by the last key has reached its field
    Element* e = rt_->input->focused;
    if (!e) return;
    FieldState& f = *e->field;
    // Replaces the earlier composition, and an empty string ends it. The binding does not see this
    // text until it is committed.
    f.preedit = preedit;
    if (!commit.isEmpty()) {
        // Copied out of the node, because setting it may rebuild the tree that holds the node.
        const auto binding = e->node().as<TextFieldData>().text;
        QString text = binding.get();
        // A commit replaces a fully selected text; composing alone leaves the selection in place.
        if (f.selectAll) {
            text.clear();
            f.cursor = 0;
            f.selectAll = false;
        }
        f.cursor = std::clamp(f.cursor, 0, static_cast<int>(text.size()));
        text.insert(f.cursor, oneLine(commit));
        f.cursor += static_cast<int>(commit.size());
        rt_->repaint(*e);
        binding.set(text);
        return;
    }
    rt_->repaint(*e);
}

}  // namespace kit
