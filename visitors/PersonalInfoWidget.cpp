/*
 * Lays out a guest card in one grid and fills it from a PersonDBInfo record. The constructor
 * builds captions and value labels with two local helpers; setPersonInfo() then converts the
 * record's fields to display text, and clearInfo() empties them. The memo is separate:
 * setPersonInfo() wipes it, so setMemo() has to be called afterwards for its text to remain.
 */
#include "PersonalInfoWidget.h"

#include "PersonDBInfo.h"

#include "StoreText.h"
#include "TextWidth.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>

PersonalInfoWidget::PersonalInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("personinfowidget"));
    // A plain QWidget subclass paints no style sheet background without this attribute. The object
    // name in the selector keeps the grey and the border off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#personinfowidget{background-color:gray;border-style:solid;"
                                 "border-width:1px;border-color:#dce4eb;}"));
    m_grid = new QGridLayout(this);
    m_grid->setSpacing(5);
    m_grid->setContentsMargins(0, 0, 0, 0);
    auto caption = [this](const QString &text, int w, int row, int col, Qt::Alignment align) {
        auto *label = new QLabel(text, this);
        TextWidth::fixSize(label, w, 20);
        label->setAlignment(align | Qt::AlignVCenter);
        m_grid->addWidget(label, row, col, 1, 1, align);
        return label;
    };
    auto value = [this](int w, int row, int col, int span) {
        auto *label = new QLabel(this);
        // Guest data is shown literally; with automatic detection, a name containing markup would
        // be rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        // At least its usual width, and as wide as the guest's data.
        label->setMinimumWidth(w);
        label->setFixedHeight(20);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->addWidget(label, row, col, 1, span, Qt::AlignLeft);
        return label;
    };
    caption(tr("Name:"), 80, 0, 0, Qt::AlignRight);
    // The name keeps to its column: the next one holds the "Sex:" caption.
    m_name = value(100, 0, 1, 1);
    caption(tr("Sex:"), 40, 0, 2, Qt::AlignRight);
    m_sex = value(80, 0, 3, 1);
    caption(tr("Type:"), 80, 1, 0, Qt::AlignRight);
    // Spanning columns 1 to 4 lets a long value run on under the "Sex:" pair, which occupies
    // columns 2 and 3 of the first row.
    m_type = value(160, 1, 1, 4);
    caption(tr("Company:"), 80, 2, 0, Qt::AlignRight);
    m_company = value(160, 2, 1, 4);
    auto *memoCaption = new QLabel(tr("Memo:"), this);
    memoCaption->setFixedSize(80, 20);
    memoCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_grid->addWidget(memoCaption, 3, 0, 1, 1, Qt::AlignRight | Qt::AlignTop);
    m_memo = new QTextEdit(this);
    // Text pasted into the memo loses its formatting.
    m_memo->setAcceptRichText(false);
    m_memo->setFixedSize(200, 60);
    m_grid->addWidget(m_memo, 3, 1, 1, 4, Qt::AlignLeft);
}

void PersonalInfoWidget::clearInfo()
{
    m_name->clear();
    m_sex->clear();
    m_type->clear();
    m_company->clear();
    m_memo->clear();
}

void PersonalInfoWidget::setPersonInfo(const PersonDBInfo *person)
{
    // A null record leaves the card as it was; emptying it takes clearInfo().
    if (!person)
        return;
    m_name->setText(storeText(person->name));
    // 0 is male, and every other value takes the second text.
    m_sex->setText(person->sex == 0 ? tr("Male") : tr("Femal"));
    switch (person->type) {
    case 1: m_type->setText(tr("ID")); break;
    case 2: m_type->setText(tr("Passport")); break;
    case 3: m_type->setText(tr("License")); break;
    default: break;
    }
    m_company->setText(storeText(person->company));
    // The store keeps no note for a guest; the page writes the similarity here.
    m_memo->clear();
}

void PersonalInfoWidget::setMemo(const QString &text)
{
    m_memo->setPlainText(text);
}

QString PersonalInfoWidget::nameText() const { return m_name->text(); }
QString PersonalInfoWidget::sexText() const { return m_sex->text(); }
QString PersonalInfoWidget::typeText() const { return m_type->text(); }
QString PersonalInfoWidget::companyText() const { return m_company->text(); }
QString PersonalInfoWidget::memoText() const { return m_memo->toPlainText(); }
