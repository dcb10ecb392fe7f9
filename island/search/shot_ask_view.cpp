// The prompt's thumbnail, texts and buttons, and the loading of its picture.
#include "island/search/shot_ask_view.h"

#include <QPointer>
#include <QThreadPool>

#include "island/blocks/icons.h"
#include "island/blocks/view_parts.h"
#include "island/core/main_queue.h"
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/platform/picture_file.h"
#include "island/search/send_files.h"

namespace ostrel {

using namespace kit;

namespace {

using Thumb = ShotAskView::Thumb;

// Twice the frame, for screens of double density.
const QSize coverPixels(int(2 * ShotAskView::thumbW), int(2 * ShotAskView::thumbH));

// A picture that could not be read becomes the file's icon. A Thumb with neither picture nor icon
// flag is a third state, drawn as a plain tile while the picture is loading.
Thumb thumbOf(std::optional<QImage> picture) {
    return picture ? Thumb{std::move(picture), false} : Thumb{std::nullopt, true};
}

View thumbnail(const Thumb& thumb, const QString& path) {
    const Shape corners = Shape::roundedRectangle(8, CornerStyle::continuous);
    View content;
    if (thumb.picture) {
        content = Image(*thumb.picture, ImageFit::fill).tag(QStringLiteral("shot.picture"));
    } else if (thumb.isIcon) {
        // Leaves 12 points of the frame's height free around the icon.
        const double side = ShotAskView::thumbH - 12;
        content = View(FileIcon{path, side})
                      .tag(QStringLiteral("shot.icon"))
                      .frame(ShotAskView::thumbW, ShotAskView::thumbH)
                      .background(Color::white(1, 0.06));
    } else {
        content = Color::white(1, 0.1);
    }
    // The picture, the icon and the plain tile all get the same frame, so the texts beside them do
    // not move when the picture arrives.
    return content.frame(ShotAskView::thumbW, ShotAskView::thumbH)
        .clipShape(corners)
        .overlay(StrokeBorder(corners, Color::white(1, 0.18)))
        .tag(QStringLiteral("shot.thumb"));
}

View promptButton(const QString& text, double inset, const Color& fill, const QString& tag,
                  std::function<void()> action) {
    // Fixes the height alone; the text and its inset give the width.
    Frame height;
    height.height = 28;
    return Button(Text(text)
                      .font(Font::system(12.5, Font::semibold))
                      .foreground(Color::white())
                      .padding(horizontal, inset)
                      .frame(height)
                      .background(Fill(Shape::capsule(CornerStyle::continuous), fill)),
                  std::move(action), Pressy())
        .tag(tag);
}

}  // namespace

// Fills the box the view draws from. A missing prompt, an unsuitable file and a demo render are
// settled before it returns; otherwise the picture is read on a pool thread and handed back
// through post, so that the box is only written on the main queue.
void ShotAskView::load(Island& m, const std::shared_ptr<Box<Thumb>>& thumb) {
    if (!m.shotAsk) {
        // The prompt is gone: the picture is let go, but an icon stays an icon while the view is
        // still on screen.
        thumb->set({std::nullopt, thumb->v().isIcon});
        return;
    }
    const QUrl url = *m.shotAsk;
    const QString path = url.toLocalFile();
    // A file that fails this check gets its icon at once, with no read started.
    if (!pictureCandidate(path, maxBytes)) {
        thumb->set({std::nullopt, true});
        return;
    }
    // Read in place, so the picture is already set when load returns and a still render does not
    // miss it.
    if (shooting) {
        thumb->set(thumbOf(readPictureCovering(path, coverPixels, maxBytes)));
        return;
    }
    // Clears the previous file's picture, which would otherwise stand beside the new prompt's
    // texts until the read is done.
    thumb->set({});
    // A weak reference, so a slow read does not keep the box alive after its view has gone.
    std::weak_ptr<Box<Thumb>> weak = thumb;
    // Becomes null when the island is destroyed. The pool thread only passes it along; it is
    // looked at in the posted step.
    QPointer<Island> model(&m);
    QThreadPool::globalInstance()->start([path, url, weak, model] {
        std::optional<QImage> picture = readPictureCovering(path, coverPixels, maxBytes);
        // Without mutable the captured picture would be const, and the move into thumbOf would
        // turn into a copy.
        post([picture = std::move(picture), url, weak, model]() mutable {
            const std::shared_ptr<Box<Thumb>> box = weak.lock();
            // A later prompt's file, or a prompt gone meanwhile, is not this picture's.
            if (!box || !model || model->shotAsk.get() != url) return;
            box->set(thumbOf(std::move(picture)));
        });
    });
}

void ShotAskView::send(Island& m) {
    // A click may arrive when the prompt has already ended, and reading the empty optional would
    // be undefined.
    if (!m.shotAsk) return;
    sendFiles({*m.shotAsk});
    m.effects().playSound(QStringLiteral("sent"), 0.6, 1.0);
    // Comes last because the file to send is taken from the prompt that this ends.
    m.dropShot();
}

ShotAskView::operator View() const {
    Island* model = &m;
    return Stateful([model](StateCells& cells) {
        Island& m = *model;
        // The loader writes this box and the build reads it, so a picture that arrives late shows
        // up without a new prompt.
        const std::shared_ptr<Box<Thumb>> thumb = cells.box(Thumb{});
        // Besides giving the path, this copy is the value watched for changes below.
        const std::optional<QUrl> file = m.shotAsk;
        const QString path = file ? file->toLocalFile() : QString();
        const View texts = VStack({Text(m.askTitle)
                                       .font(Font::system(13.5, Font::semibold))
                                       .lineLimit(1)
                                       .tag(QStringLiteral("shot.title")),
                                   Text(m.askSub)
                                       .font(Font::system(11.5))
                                       .foreground(Color::white(1, 0.5))
                                       .lineLimit(1)
                                       .truncationMode(TruncationMode::middle)
                                       .tag(QStringLiteral("shot.sub"))},
                                  1, HAlign::leading);
        const View buttons = HStack(
            {promptButton(QStringLiteral("Send"), 16, Color::from(sysBlue), QStringLiteral("shot.send"),
                          [model] { send(*model); }),
             promptButton(QStringLiteral("Not now"), 14, Color::white(1, 0.14), QStringLiteral("shot.notNow"),
                          [model] {
                              // Declining has its own sound and sends nothing; the prompt is
                              // dropped just as after sending.
                              model->effects().playSound(QStringLiteral("close"), 0, 0.5);
                              model->dropShot();
                          })},
            8);
        // Appearing loads the first prompt's picture, and a change of file loads again when
        // another prompt takes over the same view or the prompt ends.
        return HStack({thumbnail(thumb->v(), path), VStack({texts, buttons}, 8, HAlign::leading), Spacer(0)},
                      14)
            .padding(horizontal, 20)
            .onAppear([model, thumb] { load(*model, thumb); })
            .onChange(file, [model, thumb] { load(*model, thumb); });
    });
}

}  // namespace ostrel
