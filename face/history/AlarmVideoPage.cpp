/*
 * Couples a player with a read-only text box: setEvent() feeds both from one event, and closing
 * the dialog hands the player a blank event before the base class closes.
 */
#include "AlarmVideoPage.h"

#include "FramelessDrag.h"
#include "EventDBInfo.h"
#include "EventPlayWidget.h"
#include "FaceText.h"
#include "KORNET_FACE_RESULT.h"

#include <QCloseEvent>
#include <QTextEdit>
#include <QVBoxLayout>

AlarmVideoPage::AlarmVideoPage(QWidget *parent)
    : ShadowPop(parent, false)
    , m_player(new EventPlayWidget(this))
    , m_text(new QTextEdit(this))
{
    setFixedSize(480, 380);
    setTitle(tr("Associated Video"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setFixedHeight(40);
    m_text->setStyleSheet(QStringLiteral("border:none;"));
    auto *layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    layout->addWidget(m_player);
    layout->addWidget(m_text);
    new FramelessDrag(this);
}

AlarmVideoPage::~AlarmVideoPage() = default;

void AlarmVideoPage::setEvent(const EventDBInfo *event)
{
    if (!event)
        return;
    m_player->setEventInfo(*event);
    m_player->setAutoPlay();
    // Without a face result the player is still set up and the text stays as it was.
    if (!event->faceresult)
        return;
    const KORNET_FACE_RESULT &r = *event->faceresult;
    QString line = FaceText::gbk(r.szPersonName);
    const QString idNumber = FaceText::gbk(r.szIdNumber);
    // The type is shown only with a number: name, two spaces, "ID: type number", then the remark
    // on a second line.
    if (!idNumber.isEmpty())
        line += QStringLiteral("  ID: ") + FaceText::gbk(r.szIdType) + QLatin1Char(' ') + idNumber;
    line += QStringLiteral("\r\n") + FaceText::gbk(r.szPersonRemark);
    // Plain text, so markup characters in a name or remark show as typed.
    m_text->setPlainText(line);
}

QString AlarmVideoPage::personText() const
{
    return m_text->toPlainText();
}

void AlarmVideoPage::closeEvent(QCloseEvent *event)
{
    EventDBInfo cleared;
    cleared.init();
    m_player->setEventInfo(cleared);
    ShadowPop::closeEvent(event);
}
