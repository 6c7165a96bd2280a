/*
 * Adds a picture to the shared mail form by filtering the paint events of its backdrop; fields,
 * sending and refreshing stay with the base class.
 */
#include "host/desktop/MailingListWindow.h"

#include <QEvent>
#include <QPainter>

#include "host/desktop/TitlePicture.h"

namespace wt {
namespace {

// Paints the form's picture behind the fields, before the backdrop paints
// anything of its own.
class BackdropPicture : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* backdrop = static_cast<QWidget*>(watched);
            QPainter painter(backdrop);
            paintPicture(painter, QStringLiteral("mail-backdrop.svg"), backdrop->rect());
        }
        // The event must go on to the backdrop. The painter has already ended with its block,
        // leaving the widget free for its own painting.
        return false;
    }
};

}  // namespace

MailingListWindow::MailingListWindow(DesktopHost& host, double fit)
    : MailFormWindow(host, FormId::MailingList, fit, MailingListForm::fields(),
                     MailingListForm::kSend, MailingListForm::kBackdrop)
{
    const QString backdrop = QStringLiteral("Form3.") + MailingListForm::kBackdropName;
    // The base constructor has already made and named the backdrop. If no child has this name, the
    // form simply goes without its picture.
    if (auto* area = findChild<QWidget*>(backdrop))
        area->installEventFilter(new BackdropPicture(this));
}

}  // namespace wt
