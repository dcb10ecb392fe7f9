// A live view tree without a window: updates, layout, painting, input and queries. Hosts and tests use it.
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "island/kit/view.h"

namespace kit {

struct Runtime;

// What a test can learn about a tagged view.
struct Probe {
    QRectF global;           // laid-out frame in screen points
    QRectF local;            // relative to the parent view's frame
    double opacity = 1;      // presented, including every ancestor's opacity and transition
    double scale = 1;        // presented, including ancestors
    double blur = 0;         // presented blur radius on the view and its ancestors
    bool truncated = false;  // a text at or below the view was cut
    QString text;            // the texts and fields' texts at or below the view, in tree order, run together
    QStringList symbols;     // the symbol names at or below the view, in tree order
    bool hitTestable = true;
    bool leaving = false;
};

class Stage {
public:
    // The root is rebuilt from body on every update. An unset height lays out at the ideal height.
    explicit Stage(std::function<View()> body, QSizeF size = QSizeF(unset, unset));
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void setSize(QSizeF size);
    // The screen position of the stage's top-left corner; global coordinates add it.
    void setOrigin(QPointF origin);
    QPointF origin() const;
    // Rebuilds the tree now; model changes reach the stage by themselves through the kit's
    // transactions. The layout, the geometry hooks and the request to paint follow at the end of the
    // turn, or at once when the stage is read (query, size, paint, input, settle). Tests without an
    // event loop end the turn by draining the main queue (the kit fixture's advance() does it too).
    void update(const Transaction& t = {});
    // Finishes every running animation and removal at once.
    void settle();
    bool animating() const;
    // The laid-out size of the root.
    QSizeF size() const;

    // Paints in stage points times scale into a device without its own pixel ratio.
    void paint(QPainter& p, double scale = 1);
    QImage image(double scale);
    // The part of the stage that changed since the last paint, in stage points (empty: nothing): what
    // changed, moved or animates, with room for shadows. Paint only this part (as HostWidget does).
    QRectF takeDirty();

    // The first view tagged so, depth first (a leaving copy may come before its successor).
    std::optional<Probe> query(const QString& tag) const;

    // Input in stage points.
    void pointerDown(QPointF at, Qt::MouseButton button = Qt::LeftButton);
    void pointerMove(QPointF at);
    void pointerUp(QPointF at);
    void pointerCancel();
    void hover(QPointF at);
    void hoverLeave();
    // dy > 0 moves the content down (toward its start); dx likewise for horizontal scrollers.
    void wheel(QPointF at, double dy, double dx = 0);
    // A key press; text is what the key types. Returns whether a view took it.
    bool key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    // Input method: committed text and the text still being composed.
    void inputMethod(const QString& commit, const QString& preedit = {});
    bool wantsTextInput() const;
    // A drag with files: enter and move return whether a drop target lies under the point. The files
    // may also come only with the drop, so that a platform reads the dragged data only when it lands.
    bool dragEnter(QPointF at, const QList<QUrl>& files = {});
    bool dragMove(QPointF at);
    void dragLeave();
    bool drop(QPointF at);
    bool drop(QPointF at, const QList<QUrl>& files);

    // Set by the host: called when the stage wants to be painted again. It may remove the stage; the
    // stage stops touching itself when a handler or hook of its own did.
    std::function<void()> onNeedsPaint;
    // Set by the host (or a test): shows a context menu at a global point.
    std::function<void(const std::vector<MenuItem>&, QPointF global)> showMenu;
    // Set by the host (or a test): shows a tooltip at a global point; an empty text hides it.
    std::function<void(const QString& text, QPointF global)> showTooltip;
    // Set by the host (or a test): runs a platform drag of data; takes ownership.
    std::function<void(QMimeData* data, QPointF global)> startDrag;

    Runtime& runtime() { return *rt_; }

private:
    std::unique_ptr<Runtime> rt_;
};

// Lays body out at its ideal height for width and draws its settled final state at scale. An impossible
// picture (width or scale not a positive number, no height, over 16384 pixels a side) throws
// std::invalid_argument naming the sizes.
QImage render(const View& view, double width, double scale);
// True while render() builds, settles and draws its picture: a view's hooks can tell a still from a
// stage on screen, and leave a live timeline unstarted in a still.
bool drawingStill();

}  // namespace kit
