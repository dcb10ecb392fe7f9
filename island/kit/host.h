// The hosting widget: a translucent QWidget that paints a stage and feeds it Qt's input.
#pragma once

#include <QImage>
#include <QWidget>

#include "island/kit/stage.h"

namespace kit {

class HostWidget : public QWidget {
public:
    // The stage is offered the widget's size; the body is rebuilt on the model changes of each turn.
    // The widget repaints only what the stage marks dirty, from a kept backing image, and shows the
    // stage's context menus, tooltips and drags with Qt's.
    explicit HostWidget(std::function<View()> body, QWidget* parent = nullptr);

    Stage& stage() { return stage_; }

    // Called after each paint with the whole picture in device pixels (e.g. to cut a window to it).
    std::function<void(const QImage&)> onPainted;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void scheduleRepaint();
    void syncOrigin();

    Stage stage_;
    QImage backing_;  // device pixels, reused between frames
};

}  // namespace kit
