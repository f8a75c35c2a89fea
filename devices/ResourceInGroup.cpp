/*
 * Stacks a caption over a table and passes a chosen group's id straight to that table, keeping no
 * record of the group itself.
 */
#include "ResourceInGroup.h"

#include "GroupManageTable.h"
#include "Label.h"

#include <QVBoxLayout>

ResourceInGroup::ResourceInGroup(QWidget *parent)
    : QWidget(parent)
    , m_caption(new Label(tr("resource"), this))
    , m_table(new GroupManageTable(this))
{
    m_caption->setFixedSize(160, 20);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts from the caption's own font, so only the size changes.
    QFont font = m_caption->font();
    font.setPixelSize(12);
    m_caption->setFont(font);
    m_caption->setStyleSheet(QStringLiteral(
        "color:#373738;background-color:#c0e7ff;border-style:solid;border-left-width:2px;"
        "border-left-color:#0682ec;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    layout->addWidget(m_caption);
    // The caption's size is fixed, so extra height goes to the table.
    layout->addWidget(m_table);
}

void ResourceInGroup::slotSelectGroupId(int groupId)
{
    m_table->showGroup(groupId);
}
