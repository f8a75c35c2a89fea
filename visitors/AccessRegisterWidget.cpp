/*
 * Builds a form at fixed positions whose reason box decides which of two field sets is shown, and
 * turns the entries into a VisitDBInfo on confirmation. currentIndexChangedSlot switches the sets;
 * okSlot reads them, keeps the record, emits passSignal, then hides and clears the form;
 * cancelSlot does the last two steps alone. The dialog is hidden and not destroyed, so reset is
 * what keeps one visitor's entries from showing up for the next.
 */
#include "AccessRegisterWidget.h"

#include "Label.h"
#include "StoreText.h"
#include "TextWidth.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cstring>

namespace {

const char kLineStyle[] = "QLineEdit{border-style:solid;border-width:1px;border-color:#dce4eb;border-radius:1px;}";
const char kTextStyle[] = "QTextEdit{border-style:solid;border-width:1px;border-color:#dce4eb;border-radius:1px;}";
const char kComboStyle[] =
    "QComboBox{border:1px solid #dce4eb;}"
    "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
    "QComboBox::down-arrow:hover{image:url(:/realCtrlBar/down_arrow_hover1);}";
const char kButtonStyle[] =
    "QPushButton{border-style:solid;border-width:1px;border-color:#dce4eb;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";

} // namespace

AccessRegisterWidget::AccessRegisterWidget(QWidget *parent)
    : VisitorDialogBase(tr("Manual pass register"), QSize(482, 310), parent)
{
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto caption = [this](const QString &text, int x, int y, Qt::Alignment align = Qt::AlignRight) {
        auto *label = new QLabel(text, this);
        label->setFont(m_font);
        label->setAlignment(align | Qt::AlignVCenter);
        // 80 wide, wider where the text needs it: a caption aligned to its
        // field grows away from it.
        label->ensurePolished();
        const int w = qMax(80, label->sizeHint().width());
        // A right-aligned caption keeps its right edge at x + 80: at x 30, a text 100 wide starts
        // at 10 and still ends at 110, just before the field at 120. A left-aligned one starts at
        // x and grows to the right.
        label->setGeometry((align & Qt::AlignRight) ? x + 80 - w : x, y, w, 20);
        return label;
    };
    auto line = [this](int x, int y, int w) {
        auto *edit = new QLineEdit(this);
        edit->setStyleSheet(QLatin1String(kLineStyle));
        edit->setGeometry(x, y, w, 22);
        return edit;
    };
    auto text = [this](int x, int y, int w, int h) {
        auto *edit = new QTextEdit(this);
        edit->setAcceptRichText(false);
        edit->setStyleSheet(QLatin1String(kTextStyle));
        edit->setGeometry(x, y, w, h);
        return edit;
    };

    caption(tr("Pass Reason:"), 30, 55);
    m_reason = new QComboBox(this);
    m_reason->setStyleSheet(QLatin1String(kComboStyle));
    m_reason->addItems({tr("Select"), tr("Artificial cognition"), tr("Foreign visitor")});
    // 120 wide, wider where its longest reason needs it.
    m_reason->move(120, 55);
    TextWidth::fixSize(m_reason, 120, 22);

    // The memo and the visitor fields share the area from y 90 down, so the two sets must not be
    // visible together.
    m_memoCaption = caption(tr("Memo:"), 30, 90, Qt::AlignLeft);
    m_memo = text(30, 120, 422, 120);

    QLabel *visitorCaption = caption(tr("Visitor:"), 30, 90);
    m_visitor = line(120, 90, 100);
    QLabel *employeeCaption = caption(tr("Employee:"), 230, 90);
    m_employee = line(320, 90, 130);
    QLabel *certificateCaption = caption(tr("Certificate:"), 30, 125);
    m_certificate = new QComboBox(this);
    m_certificate->setStyleSheet(QLatin1String(kComboStyle));
    m_certificate->addItems({tr("ID Card"), tr("Passport"), tr("License")});
    m_certificate->setGeometry(120, 125, 100, 22);
    QLabel *numberCaption = caption(tr("Number:"), 230, 125);
    m_number = line(320, 125, 130);
    QLabel *companyCaption = caption(tr("Company:"), 30, 155);
    m_company = line(120, 155, 330);
    QLabel *reasonCaption = caption(tr("Visit reason:"), 30, 190);
    m_visitReason = text(120, 190, 330, 50);
    m_visitorFields = {visitorCaption, m_visitor, employeeCaption, m_employee, certificateCaption, m_certificate,
                       numberCaption, m_number, companyCaption, m_company, reasonCaption, m_visitReason};

    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setStyleSheet(QLatin1String(kButtonStyle));
    // At a width of 482, Cancel spans 166 to 231 and Ok 251 to 316, which centres the gap of 20 on
    // 241.
    m_cancel->setGeometry(width() / 2 - 75, 260, 65, 23);
    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setStyleSheet(QLatin1String(kButtonStyle));
    m_ok->setGeometry(m_cancel->x() + 85, 260, 65, 23);

    // Called by hand because the box already stands on index 0 and the connection comes later:
    // without this call both sets would show on top of each other at first.
    currentIndexChangedSlot(0);
    connect(m_reason, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessRegisterWidget::currentIndexChangedSlot);
    connect(m_cancel, &QPushButton::clicked, this, &AccessRegisterWidget::cancelSlot);
    connect(m_ok, &QPushButton::clicked, this, &AccessRegisterWidget::okSlot);
}

void AccessRegisterWidget::currentIndexChangedSlot(int index)
{
    // Any other index, such as the -1 of an empty selection, leaves the fields as they are. Index
    // 0 hides both sets.
    if (index < 0 || index > 2)
        return;
    m_memoCaption->setVisible(index == 1);
    m_memo->setVisible(index == 1);
    for (QWidget *w : qAsConst(m_visitorFields))
        w->setVisible(index == 2);
}

void AccessRegisterWidget::okSlot()
{
    VisitDBInfo visit;
    if (m_reason->currentIndex() == 2) {
        visit.passReason = 3;
        setStoreText(visit.name, m_visitor->text());
        setStoreText(visit.tovistorName, m_employee->text());
        // Stored types count from 1: Passport, index 1, becomes 2.
        visit.type = m_certificate->currentIndex() + 1;
        setStoreText(visit.certificate, m_number->text());
        setStoreText(visit.company, m_company->text());
        setStoreText(visit.visitReason, m_visitReason->toPlainText());
    } else {
        visit.passReason = 2;
        setStoreText(visit.visitReason, m_memo->toPlainText());
    }
    // Kept before the signal, since a directly connected listener reads lastVisit during the emit,
    // and before reset clears the fields it was made from.
    m_lastVisit = visit;
    emit passSignal();
    hide();
    reset();
}

void AccessRegisterWidget::cancelSlot()
{
    hide();
    reset();
}

void AccessRegisterWidget::reset()
{
    // Going back to index 0 also hides both field sets through currentIndexChangedSlot; if the box
    // is already there no signal comes, but the sets are hidden by then. m_lastVisit is left
    // alone.
    m_reason->setCurrentIndex(0);
    m_certificate->setCurrentIndex(0);
    m_visitor->clear();
    m_employee->clear();
    m_number->clear();
    m_company->clear();
    m_visitReason->clear();
    m_memo->clear();
}
