#pragma once
// The print engine's own message and input boxes (clsInteraction): a title
// strip by which the box is dragged, a system icon or the caller's picture,
// up to four buttons with free captions laid out around the text, default and
// cancel buttons, free or centred placement, always-on-top, and a timer that
// presses a chosen button. Every box is shown modally through the dialog
// service. Places and sizes in twips (15 to a pixel).
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orv::labels {

// Arguments of ShowMsgBox; what is left out keeps these values.
struct MsgBoxArgs {
    QString Title = QStringLiteral("Attention");
    QString Text;
    QString btn1Caption = QStringLiteral("OK");
    QString btn2Caption, btn3Caption, btn4Caption;
    int32_t Img = 3;               // 0 error, 1 question, 2 exclamation, 3 information, 4 CustomImg
    int16_t DefaultIdx = 1;        // 0 or less: none
    int16_t CancelIdx = 0;
    int16_t wLeft = 0, wTop = 0;   // both 0: centred on the desktop
    bool wTopMost = false;
    std::optional<QPixmap> CustomImg;
    int16_t AutoCloseButton = 0;
    int16_t AutoCloseInterval = 0; // milliseconds; 0 or less: no timer
};

struct InputBoxArgs {
    QString Title = QStringLiteral("Attention");
    QString Text;
    QString DefaultTextValue;
    QString DefaultValue;
    int16_t MaxTextLen = 0;        // not applied
    QString btn1Caption = QStringLiteral("OK");
    QString btn2Caption;
    int16_t DefaultIdx = 1;
    int16_t CancelIdx = 2;
    int16_t wLeft = 0, wTop = 0;
    bool wTopMost = false;
};

class clsInteraction {
public:
    // The index 1..4 of the button that closed the box, 0 when it went away
    // without one. Raises RotulixError 13 for DefaultIdx or CancelIdx above 4
    // or when every caption is empty; then no box is shown.
    int32_t ShowMsgBox(const MsgBoxArgs& a);
    int32_t ShowMsgBox() { return ShowMsgBox(MsgBoxArgs()); }
    // What was typed when button 1 closed the box over a non-empty field,
    // else DefaultValue; empty when the box went away without a button.
    // Raises RotulixError 13 for DefaultIdx or CancelIdx above 2.
    QString ShowInputBox(const InputBoxArgs& a);
};

// The one shared box object of the library.
clsInteraction& Interaction();

// The engine's notice: title, text, one "OK" button that is default and
// cancel button, centred, with the picture `img`.
void engineNotice(const QString& title, const QString& text, int32_t img);

class frmMsgBoxEx : public ui::Form {
    Q_OBJECT
public:
    frmMsgBoxEx();
    QLabel* Label1;                       // title strip
    QLabel* Label2;                       // message
    QLabel* Picture1;                     // icon box
    QLabel* Image4;
    std::array<QPushButton*, 4> btn{};    // btn(1)..btn(4): objectNames "btn1".."btn4"
    QTimer* tmrAutoClose;
    int16_t getButton = 0;
    int beepType = -1;                    // the MessageBeep type sounded, -1 none
    int defaultIdx = 0, cancelIdx = 0;    // 0: none
    void btn_Click(int index);
    void tmrAutoClose_Timer();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class frmInputBoxEx : public ui::Form {
    Q_OBJECT
public:
    frmInputBoxEx();
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtInputValue;
    std::array<QPushButton*, 2> btn{};
    QLabel* Image4;
    QString getRetVal;
    QString defaultValue;
    int defaultIdx = 0, cancelIdx = 0;
    void btn_Click(int index);
protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orv::labels
