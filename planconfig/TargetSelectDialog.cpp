/*
 * Builds what the push dialogs share: the target list, the three buttons and the window behaviour.
 * Only Cancel is connected here; a subclass lays out the widgets and connects Add and Save.
 */
#include "TargetSelectDialog.h"

#include "PlanTables.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QPushButton>

TargetSelectDialog::TargetSelectDialog(const QString &title, const QSize &size, QWidget *parent)
    : ShadowPop(parent, true)
    , m_list(new QComboBox(this))
    , m_add(makeButton(tr("Add"), this))
    , m_save(makeButton(tr("Save"), this))
    , m_cancel(makeButton(tr("Cancel"), this))
{
    // The dialog frees itself once closed, so a caller may create it with new and show it without
    // keeping a pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    resize(size);
    setTitle(title);
    m_list->setStyleSheet(PlanTables::comboStyle());
    connect(m_cancel, &QPushButton::clicked, this, &TargetSelectDialog::cancelSlot);
    setMainButton(m_save);
}

void TargetSelectDialog::cancelSlot()
{
    if (ZMessageBox::showMessage(tr("Cancel?"), ZMessageBox::Yes | ZMessageBox::No) == ZMessageBox::Yes)
        close();
}

QPushButton *TargetSelectDialog::makeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    TextWidth::fixSize(button, 66, 24);
    button->setStyleSheet(PlanTables::buttonStyle());
    return button;
}
