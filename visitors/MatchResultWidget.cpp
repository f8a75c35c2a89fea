/*
 * Shows how a comparison ended: the guest's library picture, his card and a coloured result line.
 * setLibraryPicture puts up the placeholder at once and starts a load; libraryPictureLoaded swaps
 * the picture in when it has been read. Both store it in m_library, from which showLibraryPicture
 * draws, also after a resize. The card's text is passed on to PersonalInfoWidget.
 */
#include "MatchResultWidget.h"

#include "GlobalDataCenter.h"
#include "OutsidePictureLoader.h"
#include "PersonalInfoWidget.h"
#include "TextWidth.h"
#include "VisitorsLog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Serves both as the picture shown when there is no other and as a path that setLibraryPicture
// recognises as nothing to load.
const char kPlaceholder[] = ":/vistor/match";

} // namespace

MatchResultWidget::MatchResultWidget(QWidget *parent)
    : QWidget(parent)
    , m_loader(new OutsidePictureLoader(this))
{
    m_loader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_loader, &OutsidePictureLoader::loaded, this, &MatchResultWidget::libraryPictureLoaded);
    // Qt holds back the resize event of a widget not yet shown, so resizeEvent doesn't run before
    // the labels it needs exist.
    resize(800, 600);
    m_caption = new QLabel(tr("Match result:"), this);
    TextWidth::fixSize(m_caption, 100, 20);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_picture = new QLabel(this);
    m_picture->setMinimumSize(200, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:#dce4eb;"));
    m_library = QPixmap(QLatin1String(kPlaceholder));
    m_picture->setPixmap(m_library.scaled(200, 150));
    m_card = new PersonalInfoWidget(this);
    m_result = new QLabel(this);
    // Plain text keeps characters such as "<" in a result from being read as markup.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setMinimumSize(500, 60);
    // A result wider than the panel goes on to a second line, never past
    // the label's sides.
    m_result->setWordWrap(true);
    m_font.setPixelSize(30);
    m_result->setFont(m_font);
    setResultText(QString());

    m_row1 = new QHBoxLayout;
    m_row1->addWidget(m_caption);
    m_row1->addStretch();
    m_row2 = new QHBoxLayout;
    m_row2->setSpacing(0);
    m_row2->addWidget(m_picture, 0, Qt::AlignCenter);
    m_row2->addWidget(m_card);
    m_row3 = new QHBoxLayout;
    int passTip = 0;
    // Read once, here: a later change of the setting doesn't reach a panel that already exists. At
    // 1 the result line is hidden, though setResultText still fills it.
    GlobalDataCenter::instance()->getPassTip(passTip);
    if (passTip == 0)
        m_row3->addWidget(m_result);
    else if (passTip == 1)
        m_result->hide();
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(10);
    // 15 at the sides, not 30: at 1024 pixels the page leaves the panel no
    // more than its picture, the card and these margins.
    m_layout->setContentsMargins(15, 20, 15, 20);
    m_layout->addLayout(m_row1);
    m_layout->addLayout(m_row2);
    m_layout->addLayout(m_row3);
}

void MatchResultWidget::clearPersonInfo()
{
    m_card->clearInfo();
}

void MatchResultWidget::showPersonInfo(const PersonDBInfo *person)
{
    m_card->setPersonInfo(person);
}

void MatchResultWidget::setMemoText(const QString &text)
{
    m_card->setMemo(text);
}

void MatchResultWidget::showLibraryPicture()
{
    // A quarter of the panel in the ratio 4:3, but at least 200 by 150: a width of 1200 gives 300
    // by 225, one of 600 stays at 200 by 150.
    const int a = qMax(200, width() / 4);
    const QSize size(a, a * 3 / 4);
    m_picture->resize(size);
    // Scaled from m_library and not from the label's pixmap, so repeated resizing doesn't add up
    // losses.
    m_picture->setPixmap(m_library.scaled(size, Qt::IgnoreAspectRatio));
}

void MatchResultWidget::setLibraryPicture(const QString &path)
{
    m_library = QPixmap(QLatin1String(kPlaceholder));
    showLibraryPicture();
    if (path.isEmpty() || path == QLatin1String(kPlaceholder)) {
        // A load for the guest before may still be running; without the cancel his picture could
        // replace the placeholder.
        m_loader->cancel();
        return;
    }
    // The panel shows it at a quarter of its width, at most the screen's.
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // Sized for the screen and not the present panel, so that widening the panel needs no second
    // load. A screen 1920 wide gives 480 by 360; that width is also assumed when there is no
    // screen.
    const int a = qMax(200, (shownOn ? shownOn->size().width() : 1920) / 4);
    m_loader->load(path, QSize(a, a * 3 / 4));
}

void MatchResultWidget::libraryPictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    if (check != OutsidePicture::Ok) {
        qCWarning(lcVisitors) << "library picture not shown:" << path << "check" << int(check);
        // m_library still holds the placeholder set when the load began, so nothing has to be
        // undone.
        return;
    }
    m_library = QPixmap::fromImage(image);
    showLibraryPicture();
}

void MatchResultWidget::setResultText(const QString &text, Outcome outcome)
{
    // The style is set with every text, so a refusal's red can't linger on the next pass.
    m_result->setStyleSheet(outcome == Outcome::Pass
                                ? QStringLiteral("background-color:#edf1f7;color:green;border-style:hidden;")
                                : QStringLiteral("background-color:#edf1f7;color:#cc0000;border-style:hidden;"));
    m_result->setText(text);
}

void MatchResultWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showLibraryPicture();
}
