/*
 * Holds the branding read from the theme ini file and the skin behind the main window, in one
 * object made on first use. The constructor reads the branding and then applies the configured
 * skin path. From there a path leads to the default skin, to a built-in picture decoded on the
 * spot, or to the loader, whose answer arrives in skinLoaded. A skin shown and a skin refused both
 * end in changedToDefaultSkin and a repaint of the registered window. The ini file is looked up in
 * the working folder, so installDefaultFile has to run before the first instance() for its copy to
 * be read.
 */
#include "Theme.h"

#include "CoreLog.h"
#include "GlobalDataCenter.h"
#include "OutsidePictureLoader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

Theme *s_theme = nullptr;

const char kThemeFile[] = "Theme/tc.ini";
const char kBuiltInThemeFile[] = ":/theme/tc.ini";

QFont titleFont(const QSettings &ini, const QString &section)
{
    QFont font;
    font.setFamily(ini.value(section + QStringLiteral("/font")).toString());
    // 75 and 50 are Bold and Normal on Qt 5's weight scale; a missing key reads as 0 and gives
    // Normal.
    font.setWeight(ini.value(section + QStringLiteral("/font_bold")).toInt() == 1 ? 75 : 50);
    // A missing size keeps the default one; a pixel size of 0 is invalid.
    const int size = ini.value(section + QStringLiteral("/font_size")).toInt();
    if (size > 0)
        font.setPixelSize(size);
    return font;
}

QColor titleColor(const QSettings &ini, const QString &section)
{
    // Missing keys read as 0, so a section without colours gives black; a part outside 0 to 255
    // makes the colour invalid.
    return QColor(ini.value(section + QStringLiteral("/font_rgb_r")).toInt(),
                  ini.value(section + QStringLiteral("/font_rgb_g")).toInt(),
                  ini.value(section + QStringLiteral("/font_rgb_b")).toInt());
}

QPixmap picture(const QSettings &ini, const char *key)
{
    const QString path = ini.value(QLatin1String(key)).toString();
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

} // namespace

Theme *Theme::instance()
{
    // There is no lock here: the first call belongs on the GUI thread, as the pixmaps do.
    if (!s_theme)
        s_theme = new Theme;
    return s_theme;
}

void Theme::release()
{
    delete s_theme;
    s_theme = nullptr;
}

QString Theme::defaultSkinPath()
{
    return QStringLiteral(":/skin/skin_1");
}

bool Theme::installDefaultFile()
{
    const QString target = QDir::current().absoluteFilePath(QLatin1String(kThemeFile));
    if (QFileInfo::exists(target))
        return true;
    // QFile::copy makes no folders, so the target's has to exist first.
    if (!QDir::current().mkpath(QFileInfo(target).absolutePath()))
        return false;
    if (!QFile::copy(QLatin1String(kBuiltInThemeFile), target))
        return false;
    // A copy out of the resources is read-only.
    return QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

Theme::Theme()
    : m_skinLoader(new OutsidePictureLoader(this))
{
    m_skinLoader->setFit(Qt::KeepAspectRatioByExpanding);
    connect(m_skinLoader, &OutsidePictureLoader::loaded, this, &Theme::skinLoaded);
    readBranding();

    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
    // Nobody can be connected yet, so a signal emitted during this call goes unheard; later users
    // have to ask isDefaultSkin().
    setSkinPath(config.value(QStringLiteral("skin/skinPath"), defaultSkinPath()).toString());

    QSettings ini(QDir::current().absoluteFilePath(QLatin1String(kThemeFile)), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    const int x = ini.value(QStringLiteral("loginwindow/logo_x"), 0).toInt();
    const int y = ini.value(QStringLiteral("loginwindow/logo_y"), 0).toInt();
    const int w = ini.value(QStringLiteral("loginwindow/logo_w"), 0).toInt();
    const int h = ini.value(QStringLiteral("loginwindow/logo_h"), 0).toInt();
    // The two-point QRect takes its second corner as the last pixel inside: x 10 and w 100 give a
    // right edge of 109 and a width of 100. Without any keys the corners are (0,0) and (-1,-1), an
    // empty rectangle.
    m_loginLogoRect = QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    m_loginLogoPath = ini.value(QStringLiteral("loginwindow/logo")).toString();
}

Theme::~Theme() = default;

void Theme::readBranding()
{
    QSettings ini(QDir::current().absoluteFilePath(QLatin1String(kThemeFile)), QSettings::IniFormat);
    // Has to come before the first value is read; without it Qt 5 takes the bytes as Latin-1 and
    // garbles titles outside ASCII.
    ini.setIniCodec("UTF-8");

    m_mainTitle = ini.value(QStringLiteral("MAIN_TITLE/string")).toString();
    m_subTitle = ini.value(QStringLiteral("SUB_TITLE/string")).toString();
    m_mainTitleX = ini.value(QStringLiteral("MAIN_TITLE/x")).toInt();
    m_mainTitleY = ini.value(QStringLiteral("MAIN_TITLE/y")).toInt();
    m_mainTitleFont = titleFont(ini, QStringLiteral("MAIN_TITLE"));
    m_mainTitleColor = titleColor(ini, QStringLiteral("MAIN_TITLE"));
    m_subTitleX = ini.value(QStringLiteral("SUB_TITLE/x")).toInt();
    m_subTitleY = ini.value(QStringLiteral("SUB_TITLE/y")).toInt();
    m_subTitleFont = titleFont(ini, QStringLiteral("SUB_TITLE"));
    m_subTitleColor = titleColor(ini, QStringLiteral("SUB_TITLE"));
    m_version = ini.value(QStringLiteral("string/version")).toString();
    m_themeColor = QColor(ini.value(QStringLiteral("color/RGB_R")).toInt(), ini.value(QStringLiteral("color/RGB_G")).toInt(),
                          ini.value(QStringLiteral("color/RGB_B")).toInt());
    m_logo = picture(ini, "img/logo");
    m_skinLogo = picture(ini, "img/skinlogo");
    m_progressMainZhCN = picture(ini, "img/progress_main_zh_CN");
    m_progressMainEn = picture(ini, "img/progress_main_en");
    m_progressBarLeft = picture(ini, "img/progress_bar_left");
    m_progressBarRight = picture(ini, "img/progress_bar_right");
    m_progressBarCenter = picture(ini, "img/progress_bar_center");
}

void Theme::setSkinPath(const QString &path)
{
    if (path.isEmpty() || path == defaultSkinPath()) {
        // An earlier load could otherwise still deliver its picture over the skin chosen now.
        m_skinLoader->cancel();
        useDefaultSkin();
        return;
    }
    // A window shows the skin stretched over it: no larger than the screens.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screens = screen ? screen->virtualSize() : QSize(1920, 1080);
    if (path.startsWith(QLatin1String(":/"))) {
        // A built-in picture is the program's own.
        m_skinLoader->cancel();
        QImage picture(path);
        // The smallest size of the picture's shape that covers the screens. For screens of
        // 1920x1080, a 4000x3000 picture is shrunk to 1920x1440, while one of 800x600 is kept, as
        // covering would mean enlarging it.
        const QSize covering = picture.size().scaled(screens, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < picture.width())
            picture = picture.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        skinLoaded(path, picture.isNull() ? OutsidePicture::NotAPicture : OutsidePicture::Ok, picture);
        return;
    }
    m_skinLoader->load(path, screens);
}

void Theme::skinLoaded(const QString &path, OutsidePicture::Check check, const QImage &image)
{
    // A refused picture leads to the default skin even when another picture was showing before.
    if (check != OutsidePicture::Ok) {
        qCWarning(lcCore) << "skin picture not shown:" << path << "check" << int(check);
        useDefaultSkin();
        return;
    }
    // The fields are set before the signal, so that listeners asking for the skin get the new one.
    m_skinBackground = QPixmap::fromImage(image);
    m_skinPath = path;
    m_bDefaultSkin = false;
    emit changedToDefaultSkin(false);
    if (m_mainWindow)
        m_mainWindow->update();
}

void Theme::useDefaultSkin()
{
    // The last picture and its path are kept, so skinPath() alone does not tell which skin is in
    // use.
    m_bDefaultSkin = true;
    emit changedToDefaultSkin(true);
    if (m_mainWindow)
        m_mainWindow->update();
}

QPixmap Theme::logo(bool defaultSkin)
{
    if (defaultSkin)
        return m_logo;
    // The fallback is stored in the member, which is why this method cannot be const.
    if (m_skinLogo.isNull())
        m_skinLogo = m_logo;
    return m_skinLogo;
}

QPixmap Theme::skinPixmap(bool scaled) const
{
    if (!scaled || !m_mainWindow || m_skinBackground.isNull())
        return m_skinBackground;
    // Scaled anew on each call, so the result follows the window's current size.
    return m_skinBackground.scaled(m_mainWindow->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QRect Theme::mapRectFromGlobal(const QRect &rect) const
{
    if (!m_mainWindow)
        return rect;
    // bottomRight() is the last pixel inside, just what the two-point QRect expects, so the size
    // survives the mapping.
    return QRect(m_mainWindow->mapFromGlobal(rect.topLeft()), m_mainWindow->mapFromGlobal(rect.bottomRight()));
}

// The window is not owned; the QPointer turns null by itself when the window is destroyed.
void Theme::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
}

QWidget *Theme::mainWindow() const
{
    return m_mainWindow;
}
