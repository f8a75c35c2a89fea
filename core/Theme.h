#pragma once

#include "OutsidePicture.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class OutsidePictureLoader;
class QWidget;

// Branding of the start-up screens and the main window, read once from
// "./Theme/tc.ini", and the skin in use ("skin/skinPath" of config.ini).
class Theme : public QObject
{
    Q_OBJECT
public:
    static Theme *instance();
    // Tests only: the next instance() reads the files again.
    static void release();

    // The built-in skin; any other path names a background picture.
    static QString defaultSkinPath();
    // Copies the built-in tc.ini to "./Theme/tc.ini" when the working folder
    // has none, so that the branding can be edited in place. Returns false
    // when the file is missing and could not be written.
    static bool installDefaultFile();

    // A picture skin is read on a picture worker; the skin shown so far
    // stays until it comes, then changedToDefaultSkin(false), or (true) when
    // it is refused or the path is the built-in skin's. Does not write
    // config.ini.
    void setSkinPath(const QString &path);

    QString mainTitle() const { return m_mainTitle; }
    QString subTitle() const { return m_subTitle; }
    QString version() const { return m_version; }
    QFont mainTitleFont() const { return m_mainTitleFont; }
    QFont subTitleFont() const { return m_subTitleFont; }
    QColor mainTitleColor() const { return m_mainTitleColor; }
    QColor subTitleColor() const { return m_subTitleColor; }
    QColor themeColor() const { return m_themeColor; }
    QPoint mainTitlePos() const { return QPoint(m_mainTitleX, m_mainTitleY); }
    QPoint subTitlePos() const { return QPoint(m_subTitleX, m_subTitleY); }
    QPixmap progressMainZhCN() const { return m_progressMainZhCN; }
    QPixmap progressMainEn() const { return m_progressMainEn; }
    QPixmap progressBarLeft() const { return m_progressBarLeft; }
    QPixmap progressBarCenter() const { return m_progressBarCenter; }
    QPixmap progressBarRight() const { return m_progressBarRight; }
    QString loginLogoPath() const { return m_loginLogoPath; }
    QRect loginLogoRect() const { return m_loginLogoRect; }

    // The logo for the built-in skin (true) or for picture skins (false);
    // without a skin logo of its own the latter is the logo.
    QPixmap logo(bool defaultSkin);
    bool isDefaultSkin() const { return m_bDefaultSkin; }
    // Empty while no skin picture has ever loaded.
    QString skinPath() const { return m_skinPath; }
    // With scaled set, the picture stretched to the main window's size.
    QPixmap skinPixmap(bool scaled) const;
    // Both corners of a global rectangle in main-window coordinates.
    QRect mapRectFromGlobal(const QRect &rect) const;

    // The window that skinPixmap and mapRectFromGlobal measure against; the
    // main window registers itself. Without one both work unscaled / unmapped.
    void setMainWindow(QWidget *window);
    QWidget *mainWindow() const;

signals:
    void changedToDefaultSkin(bool isDefault);

private:
    Theme();
    ~Theme() override;

    void readBranding();
    void skinLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    void useDefaultSkin();

    QString m_mainTitle;
    QString m_subTitle;
    QString m_version;
    QFont m_mainTitleFont;
    QFont m_subTitleFont;
    int m_mainTitleX = 0;
    int m_mainTitleY = 0;
    int m_subTitleX = 0;
    int m_subTitleY = 0;
    QColor m_themeColor;
    QColor m_mainTitleColor;
    QColor m_subTitleColor;
    QPixmap m_logo;
    QPixmap m_skinLogo;
    QPixmap m_progressMainZhCN;
    QPixmap m_progressMainEn;
    QPixmap m_progressBarLeft;
    QPixmap m_progressBarRight;
    QPixmap m_progressBarCenter;
    QString m_loginLogoPath;
    QRect m_loginLogoRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    QPixmap m_skinBackground;
    QString m_skinPath;
    bool m_bDefaultSkin = true;
    QPointer<QWidget> m_mainWindow;
    OutsidePictureLoader *m_skinLoader;
};
