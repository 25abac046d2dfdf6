#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace accessibility {

namespace {

// Qt keeps one accessible object per widget and makes it as soon as anything
// asks, which setting a caption already does; the one Qt made goes first.
void replaceAccessible(QAccessibleInterface *replacement)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(replacement->object()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(replacement);
}

// A caption as read aloud: "&&" shows "&", a single "&" marks the shortcut.
QString withoutMnemonic(const QString &caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

class CaptionedValueAccessible : public QAccessibleWidget
{
  public:
    CaptionedValueAccessible(QLabel &value, QLabel &caption)
        : QAccessibleWidget(&value, QAccessible::StaticText), m_caption(&caption)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString value = static_cast<const QLabel *>(widget())->text();
        if (kind == QAccessible::Value)
            return value;
        if (kind != QAccessible::Name || m_caption == nullptr)
            return QAccessibleWidget::text(kind);
        return m_caption->text() + QLatin1Char(' ') + value;
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) && m_caption != nullptr)
            related.append({QAccessible::queryAccessibleInterface(m_caption.data()), QAccessible::Label});
        return related;
    }

  private:
    QPointer<QLabel> m_caption;
};

QAccessible::Role roleOf(const QAbstractButton &button)
{
    if (qobject_cast<const QRadioButton *>(&button) != nullptr)
        return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox *>(&button) != nullptr)
        return QAccessible::CheckBox;
    return QAccessible::Button;
}

class UncaptionedChoiceAccessible : public QAccessibleWidget
{
  public:
    UncaptionedChoiceAccessible(QAbstractButton &button, const QString &name)
        : QAccessibleWidget(&button, roleOf(button)), m_name(name)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString caption = withoutMnemonic(button().text());
        return caption.isEmpty() ? m_name : caption;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button().isCheckable();
        state.checked = button().isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        const QString click = button().isCheckable() ? toggleAction() : pressAction();
        return QStringList{click} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != toggleAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (button().isEnabled())
            button().animateClick(); // as a click, once the screen reader has its answer
    }

  private:
    QAbstractButton &button() const { return *static_cast<QAbstractButton *>(widget()); }

    QString m_name;
};

} // namespace

void readWithCaption(QLabel &value, QLabel &caption)
{
    replaceAccessible(new CaptionedValueAccessible(value, caption));
}

void nameWhenUncaptioned(QAbstractButton &button, const QString &name)
{
    replaceAccessible(new UncaptionedChoiceAccessible(button, name));
}

void readAsWindow(QWidget &window)
{
    // Qt's own object for a widget reads the window's title as its name.
    replaceAccessible(new QAccessibleWidget(&window, QAccessible::Window));
}

} // namespace accessibility
