/*
 * Builds the row of four buttons for one library and turns each click into a signal carrying the
 * id given at construction. The buttons come from one local table, and their object names let
 * other code fetch them through button().
 */
#include "FaceLibraryOperateButton.h"

#include "OperateButton.h"

#include <QHBoxLayout>

FaceLibraryOperateButton::FaceLibraryOperateButton(const QString &libraryId, QWidget *parent)
    : QWidget(parent)
    , m_id(libraryId)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addStretch();
    // Each entry ties a caption and picture to an object name and the member slot its click calls.
    // The name is also the key for button(), so changing it here breaks lookups such as the one in
    // FaceLibraryInfoTable::addLibraryRow.
    const struct
    {
        QString text;
        const char *picture;
        const char *name;
        void (FaceLibraryOperateButton::*slot)();
    } buttons[] = {{tr("Delete"), ":/resourceManage/delete", "delete", &FaceLibraryOperateButton::deleteSlot},
                   {tr("Modify"), ":/resourceManage/modify", "modify", &FaceLibraryOperateButton::modifySlot},
                   {tr("Import"), ":/resourceManage/import", "import", &FaceLibraryOperateButton::importSlot},
                   {tr("Export"), ":/resourceManage/export", "export", &FaceLibraryOperateButton::exportSlot}};
    for (const auto &b : buttons) {
        auto *button = new OperateButton(b.text, this);
        button->setObjectName(QLatin1String(b.name));
        button->setImage(QLatin1String(b.picture));
        layout->addWidget(button);
        connect(button, &OperateButton::clicked, this, b.slot);
    }
    layout->addStretch();
}

FaceLibraryOperateButton::~FaceLibraryOperateButton() = default;

OperateButton *FaceLibraryOperateButton::button(const QString &name) const
{
    // Gives null when no button has this name.
    return findChild<OperateButton *>(name);
}

void FaceLibraryOperateButton::deleteSlot() { emit deleteClicked(m_id); }
void FaceLibraryOperateButton::modifySlot() { emit modifyClicked(m_id); }
void FaceLibraryOperateButton::importSlot() { emit importClicked(m_id); }
void FaceLibraryOperateButton::exportSlot() { emit exportClicked(m_id); }
