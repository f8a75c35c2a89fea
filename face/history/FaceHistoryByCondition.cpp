/*
 * Builds a form of personal attributes and turns it into search values. Text fields are copied
 * only when filled and rely on the caller having zeroed the condition, while sex, skin color and
 * mustache go over as list positions. fillCondition may rewrite the age fields on screen, so the
 * form then shows the range that is searched. reset brings the form back to blank.
 */
#include "FaceHistoryByCondition.h"

#include "FaceText.h"
#include "KORNET_FACE_SEARCH_COND.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FaceHistoryByCondition::FaceHistoryByCondition(QWidget *parent)
    : QWidget(parent)
    , m_name(new QLineEdit(this))
    , m_sex(new QComboBox(this))
    , m_ageFrom(new QLineEdit(this))
    , m_ageTo(new QLineEdit(this))
    , m_idType(new QComboBox(this))
    , m_idNumber(new QLineEdit(this))
    , m_eyes(new QComboBox(this))
    , m_skin(new QComboBox(this))
    , m_mustache(new QComboBox(this))
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    m_name->setObjectName(QStringLiteral("name"));
    m_sex->setObjectName(QStringLiteral("sex"));
    m_ageFrom->setObjectName(QStringLiteral("ageFrom"));
    m_ageTo->setObjectName(QStringLiteral("ageTo"));
    m_idType->setObjectName(QStringLiteral("idType"));
    m_idNumber->setObjectName(QStringLiteral("idNumber"));
    m_eyes->setObjectName(QStringLiteral("eyes"));
    m_skin->setObjectName(QStringLiteral("skin"));
    m_mustache->setObjectName(QStringLiteral("mustache"));
    // The position in the list is the value handed over, Female as 1 and Male as 2, so reordering
    // or inserting entries changes what is searched for. The blank entry must stay first: it gives
    // 0, the same as a field left alone in a zeroed condition.
    m_sex->addItems({QString(), tr("Female"), tr("Male")});
    m_idType->addItems({QString(), tr("ID Card"), tr("Passport"), tr("Officers Card"), tr("Army Identity Card")});
    m_eyes->addItems({QString(), tr("Without Glasses"), tr("Wear Glasses")});
    m_skin->addItems({QString(), tr("Yellow"), tr("Black"), tr("White")});
    m_mustache->addItems({QString(), tr("Without Mustache"), tr("With Mustache")});
    // The validator matches against the whole text, so letters, signs and spaces cannot be typed
    // and toInt gets digits only.
    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    for (QLineEdit *age : {m_ageFrom, m_ageTo}) {
        age->setFixedSize(50, 22);
        age->setValidator(new QRegularExpressionValidator(digits, age));
    }
    m_idNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), m_idNumber));

    auto *ages = new QHBoxLayout;
    ages->setContentsMargins(0, 0, 0, 0);
    ages->addWidget(m_ageFrom);
    ages->addWidget(new QLabel(QStringLiteral(" - "), this));
    ages->addWidget(m_ageTo);
    ages->addStretch();

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(0, 5, 10, 20);
    const QString labels[] = {tr("Name"), tr("Sex"), tr("Age"), tr("ID Type"), tr("ID Number"),
                              tr("Eyes"), tr("SkinColor"), tr("Mustache")};
    // The labels have to stay in step with the fields placed in column 1 below: a new field needs
    // an entry in the array, a higher row count and its own row.
    for (int row = 0; row < 8; ++row)
        grid->addWidget(new QLabel(labels[row], this), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(m_sex, 1, 1, 1, 3);
    grid->addLayout(ages, 2, 1, 1, 3);
    grid->addWidget(m_idType, 3, 1, 1, 3);
    grid->addWidget(m_idNumber, 4, 1, 1, 3);
    grid->addWidget(m_eyes, 5, 1, 1, 3);
    grid->addWidget(m_skin, 6, 1, 1, 3);
    grid->addWidget(m_mustache, 7, 1, 1, 3);
}

FaceHistoryByCondition::~FaceHistoryByCondition() = default;

void FaceHistoryByCondition::fillCondition(KORNET_FACE_SEARCH_COND *condition)
{
    if (!condition)
        return;
    if (!m_name->text().isEmpty())
        FaceText::setGbk(condition->szName, m_name->text());
    condition->nSex = m_sex->currentIndex();
    // With both ages empty the bounds keep the caller's zeros. Otherwise 30 with no upper age
    // becomes 30 to 50, 40 with 25 becomes 40 to 60, and a lone upper age of 15 becomes 0 to 15.
    if (!m_ageFrom->text().isEmpty() || !m_ageTo->text().isEmpty()) {
        if (m_ageFrom->text().isEmpty())
            m_ageFrom->setText(QStringLiteral("0"));
        const int from = m_ageFrom->text().toInt();
        if (m_ageTo->text().isEmpty() || m_ageTo->text().toInt() < from)
            m_ageTo->setText(QString::number(from + 20));
        condition->nAgeFrom = from;
        condition->nAgeTo = m_ageTo->text().toInt();
    }
    // Unlike the sex, the ID type goes over as its text, in the language the form is shown in.
    if (m_idType->currentIndex() > 0)
        FaceText::setGbk(condition->szIdType, m_idType->currentText());
    if (!m_idNumber->text().isEmpty())
        FaceText::setGbk(condition->szIdNumber, m_idNumber->text());
    condition->nSkinColor = m_skin->currentIndex();
    condition->nMustache = m_mustache->currentIndex();
}

void FaceHistoryByCondition::reset()
{
    m_name->clear();
    m_ageFrom->clear();
    m_ageTo->clear();
    m_idNumber->clear();
    for (QComboBox *box : {m_sex, m_idType, m_eyes, m_skin, m_mustache})
        box->setCurrentIndex(0);
}
