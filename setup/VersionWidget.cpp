/*
 * Shows one line of version text over a picture that fills the page. The constructor builds the
 * labels and layouts and has translateLanguage() set the text; each resize scales the picture
 * anew.
 */
#include "VersionWidget.h"

#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

VersionWidget::VersionWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_background(new QLabel(this))
    , m_versionLabel(new QLabel(m_background))
{
    setTitleIcon(QStringLiteral(":/toolWidget/version"));
    setTitleText(tr("Version Info"));
    titleLabel()->setGeometry(50, 5, 110, 35);
    m_background->setObjectName(QStringLiteral("versionBackground"));
    m_background->setStyleSheet(
        QStringLiteral("QLabel{ background-color:#ffffff; background:url(\"./ver_bg.png\"); }"));
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    // Plain text shows any markup characters in the version string as they are.
    m_versionLabel->setTextFormat(Qt::PlainText);
    m_versionLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:#707070;font-size:14px;}"));
    auto *inner = new QVBoxLayout(m_background);
    // Stretches of 1 and 2 put the line above the middle: of 300 spare pixels, 100 go above it and
    // 200 below.
    inner->addStretch(1);
    inner->addWidget(m_versionLabel);
    inner->addStretch(2);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->addWidget(m_background);
    setFrame(outer, QMargins(0, 0, 0, 0), QMargins(0, 40, 0, 0));
    translateLanguage();
}

VersionWidget::~VersionWidget() = default;

void VersionWidget::translateLanguage()
{
    m_prefix = tr("Version:");
    m_versionLabel->setText(m_prefix + QLatin1Char(' ') + Theme::instance()->version());
}

void VersionWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The white ground comes first, as it would cover the title band.
    painter.fillRect(rect(), Qt::white);
    paintTitleBand(painter);
}

void VersionWidget::resizeEvent(QResizeEvent *event)
{
    DetachablePage::resizeEvent(event);
    // Scaled from the resource each time, so repeated resizes don't add up their blur.
    m_background->setPixmap(QPixmap(QStringLiteral(":/common/ver_bg")).scaled(size(), Qt::IgnoreAspectRatio));
}
