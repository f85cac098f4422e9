// The flat push button and the captioned frame.
#include "platform/ui/controles.h"

namespace orv::ui {

FlatButton::FlatButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(true);
}

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(true);
}

FlatFrame::FlatFrame(QWidget* parent) : QGroupBox(parent) {}

FlatFrame::FlatFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

} // namespace orv::ui
