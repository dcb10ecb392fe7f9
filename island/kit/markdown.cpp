// The emphasis marks of short texts: delimiter runs of "*" and "_" matched with their partners.
#include "island/kit/markdown.h"

namespace kit {
namespace {

class Reader {
public:
    explicit Reader(const QString& text) : s_(text) {}

    std::vector<TextSpan> read() {
        parse(0, s_.size(), false, false);
        if (out_.empty()) out_.push_back({});
        return std::move(out_);
    }

private:
    qsizetype runAt(qsizetype i) const {
        qsizetype j = i;
        while (j < s_.size() && s_[j] == s_[i]) ++j;
        return j - i;
    }
    bool word(qsizetype i) const { return i >= 0 && i < s_.size() && s_[i].isLetterOrNumber(); }
    bool blank(qsizetype i) const { return i < 0 || i >= s_.size() || s_[i].isSpace(); }

    // A run of mark c, n long, at i opens emphasis.
    bool opens(qsizetype i, QChar c, qsizetype n) const {
        if (blank(i + n)) return false;
        return c == u'*' ? n <= 3 : n == 1 && !word(i - 1);
    }
    // The closing run for the one opened at i, before end; -1 when there is none. Runs of another
    // length are stepped over whole, so "*a **b** c*" closes at the last star.
    qsizetype closer(qsizetype i, qsizetype n, qsizetype end) const {
        const QChar c = s_[i];
        for (qsizetype j = i + n; j < end;) {
            if (s_[j] != c) {
                ++j;
                continue;
            }
            const qsizetype m = std::min(runAt(j), end - j);
            if (m == n && j > i + n && !blank(j - 1) && (c == u'*' || !word(j + m))) return j;
            j += m;
        }
        return -1;
    }

    void add(const QString& text, bool bold, bool italic) {
        if (text.isEmpty()) return;
        if (!out_.empty() && out_.back().bold == bold && out_.back().italic == italic) {
            out_.back().text += text;
            return;
        }
        out_.push_back({text, bold, italic});
    }

    void parse(qsizetype from, qsizetype end, bool bold, bool italic) {
        QString plain;
        qsizetype i = from;
        while (i < end) {
            const QChar c = s_[i];
            if (c != u'*' && c != u'_') {
                plain += c;
                ++i;
                continue;
            }
            const qsizetype n = std::min(runAt(i), end - i);
            const qsizetype close = opens(i, c, n) ? closer(i, n, end) : -1;
            if (close < 0) {
                plain += s_.mid(i, n);
                i += n;
                continue;
            }
            add(plain, bold, italic);
            plain.clear();
            parse(i + n, close, bold || n >= 2, italic || n != 2);
            i = close + n;
        }
        add(plain, bold, italic);
    }

    const QString& s_;
    std::vector<TextSpan> out_;
};

}  // namespace

std::vector<TextSpan> markdown(const QString& source) {
    return Reader(source).read();
}

}  // namespace kit
