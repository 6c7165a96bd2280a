#include "host/desktop/Accessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "host/desktop/ScreenWindow.h"
#include "host/desktop/TitlePicture.h"

namespace wt::accessible {
namespace {

constexpr const char* kByLabel = "wtNamedByLabel";

// An editable combo box as a screen reader meets it: named by its heading,
// its text its value, its list opened by its action.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentTextChanged(QString)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction()) combo()->showPopup();
        else QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    (void)className;  // each object is asked for first under its own class
    if (auto* w = qobject_cast<ScreenWindow*>(object)) {
        const bool program = w->form() == FormId::StartPanel || w->form() == FormId::MainScreen;
        return new QAccessibleWidget(w, program ? QAccessible::Window : QAccessible::Dialog);
    }
    if (auto* picture = qobject_cast<TitlePicture*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->property(kByLabel).toBool())
        return new ComboAccessible(combo);
    return nullptr;
}

}  // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void nameByLabel(QComboBox* combo)
{
    // Before a screen reader first asks: the interface, once made, stays.
    combo->setProperty(kByLabel, true);
}

}  // namespace wt::accessible
