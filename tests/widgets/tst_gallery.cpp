// Renders every widget of the kit in both skins to PNG files under the build
// folder, for a reviewer to look at, and checks that each render shows something.
#include "BusyWidget.h"
#include "CPicLabel.h"
#include "ContentWidget.h"
#include "CheckBox.h"
#include "ClickedLabel.h"
#include "ContentTitleWidget.h"
#include "DeleteButton.h"
#include "DropShadowWidget.h"
#include "FlowLayout.h"
#include "HCalendarWidget.h"
#include "HomeWidget.h"
#include "IrRegularButton.h"
#include "Label.h"
#include "LayoutPushButton.h"
#include "MyPushButton.h"
#include "MySlider.h"
#include "OperateButton.h"
#include "OperatorGroupButton.h"
#include "PTZStatusButton.h"
#include "PictureProbe.h"
#include "PreviewEventWidget.h"
#include "PushButton.h"
#include "SearchButton.h"
#include "ShadowPop.h"
#include "SkinChooseWidget.h"
#include "Slider.h"
#include "SliderClick.h"
#include "StepSliderWidget.h"
#include "TabWidget.h"
#include "TempWorkDir.h"
#include "Theme.h"
#include "TitleWidget.h"
#include "ToggleButton.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"
#include "ZSplashscreen.h"
#include "TestMain.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// The built-in skin is a plain light background; the other skin shows its
// picture through the widgets and uses the "skin_" variants of the title buttons.
struct Skin
{
    bool isDefault;
    QString sysButtons() const { return isDefault ? QStringLiteral(":/sysButton") : QStringLiteral(":/skin_sysButton"); }
};

// Supplies the picture that rendersInBothSkins paints on and then compares with. The gradient
// spans the full height, so a see-through widget shows it shifting from dark to light.
QImage skinBackground(const QSize &size, const Skin &skin)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (skin.isDefault) {
        image.fill(QColor(243, 246, 248));
    } else {
        // The painter lives inside this block, so it has finished with the image before the image
        // is returned.
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, QColor(29, 53, 87));
        gradient.setColorAt(1, QColor(69, 123, 157));
        painter.fillRect(image.rect(), gradient);
    }
    return image;
}

using Factory = std::function<QWidget *(const Skin &)>;

// The explicit resize also keeps show from replacing the size with the widget's size hint.
// Returning the widget lets a factory build, size and return in one statement.
QWidget *withSize(QWidget *w, int width, int height)
{
    w->resize(width, height);
    return w;
}

// The shell's widgets take their look from the theme's skin.
void useSkin(const Skin &skin)
{
    // The widgets receive no skin argument; they find it through Theme::instance(). The setting
    // outlasts the call, so factories that depend on it set it for both skins.
    Theme::installDefaultFile();
    Theme::instance()->setSkinPath(skin.isDefault ? Theme::defaultSkinPath() : QStringLiteral(":/skin/skin_2"));
}

// Maps a name to a function that builds the widget; nothing is built until the function is called,
// and the caller then owns the result. Names become test rows and file names, so they have to be
// unique (a repeated one would replace the earlier entry) and fit for a file name. QMap sorts
// them, so rows run alphabetically and not in the order below.
QMap<QString, Factory> factories()
{
    QMap<QString, Factory> all;
    all["ZMessageBox"] = [](const Skin &) {
        return ZMessageBox::create(QStringLiteral("Delete the selected device?"), 0x10014000);
    };
    all["DropShadowWidget"] = [](const Skin &) {
        auto *page = new DropShadowWidget;
        auto *title = new QLabel(QStringLiteral("  Page window title bar"), page);
        title->setGeometry(0, 0, 320, 30);
        title->setStyleSheet(QStringLiteral("background:#EBF6FB;"));
        return withSize(page, 320, 160);
    };
    all["ShadowPop-shadow"] = [](const Skin &) {
        auto *pop = new ShadowPop(nullptr, true);
        pop->resize(320, 180);
        pop->setTitle(QStringLiteral("Add device"));
        return pop;
    };
    // Resizing a hidden widget puts off its resize event until show. The event therefore comes
    // after setTitle and puts the plain frame's title at 2 pixels down, as titleLabelPlacement in
    // tst_framelessbases.cpp expects, and not at setTitle's 7.
    all["ShadowPop-plain"] = [](const Skin &) {
        auto *pop = new ShadowPop(nullptr, false);
        pop->resize(320, 180);
        pop->setTitle(QStringLiteral("Edit device"));
        return pop;
    };
    all["PushButton"] = [](const Skin &skin) {
        auto *host = new QWidget;
        auto *row = new QHBoxLayout(host);
        for (const char *name : {"max", "exit"}) {
            auto *button = new PushButton(host);
            // The max button follows the skin while exit uses one picture in both.
            button->setPicName(QString(name) == "max" ? skin.sysButtons() + "/max" : QStringLiteral(":/sysButton/exit"));
            row->addWidget(button);
        }
        host->setAttribute(Qt::WA_TranslucentBackground);
        return host;
    };
    all["LayoutPushButton"] = [](const Skin &) {
        auto *button = new LayoutPushButton;
        // Comes before setChecked, because a Qt button that is not checkable ignores being
        // checked.
        button->setCheckable(true);
        button->setPixmaps(QStringLiteral(":/busyWidget/dot3"), QStringLiteral(":/common/checkbox_checked"));
        button->setButtonText(QStringLiteral("4"));
        button->setChecked(true);
        button->setIconVisible(true);
        return button;
    };
    all["MyPushButton"] = [](const Skin &) { return withSize(new MyPushButton(QStringLiteral("Search")), 70, 23); };
    all["ToggleButton"] = [](const Skin &) {
        auto *toggle = new ToggleButton;
        toggle->setText(QStringLiteral("Favourite"));
        toggle->setChecked(true);
        return toggle;
    };
    all["IrRegularButton"] = [](const Skin &) {
        auto *button = new IrRegularButton;
        button->setPictures(QStringLiteral(":/ptz/ptz_plus"), QStringLiteral(":/ptz/ptz_plus_hover"),
                            QStringLiteral(":/ptz/ptz_plus_pressed"));
        return button;
    };
    all["SearchButton"] = [](const Skin &) {
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(QStringLiteral("Device name"));
        new SearchButton(edit);
        return withSize(edit, 200, edit->sizeHint().height());
    };
    all["OperateButton"] = [](const Skin &) {
        auto *button = new OperateButton(QStringLiteral("Modify"));
        button->setImage(QStringLiteral(":/resourceManage/modify"));
        return withSize(button, 100, 30);
    };
    all["ZHeaderView-table"] = [](const Skin &) {
        auto *table = new QTableWidget(3, 3);
        // The table takes ownership of the header, the cell widgets and the items, so deleting the
        // table is enough.
        auto *header = new ZHeaderView(Qt::Horizontal, table);
        table->setHorizontalHeader(header);
        table->setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Operate")});
        header->setCheckable(0, true);
        // Section 0 is ticked in part because one of the three boxes below it is checked, that of
        // row 1. Mind the order of arguments: the section comes first in setCheckable and last in
        // setCheckState.
        header->setCheckState(Qt::PartiallyChecked, 0);
        for (int row = 0; row < 3; ++row) {
            auto *box = new CheckBox(QString::number(row + 1));
            box->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
            table->setCellWidget(row, 0, box);
            table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Encoder %1").arg(row + 1)));
            auto *group = new OperatorGroupButton(row + 1);
            group->hideConfigButton();
            table->setCellWidget(row, 2, group);
        }
        table->setColumnWidth(2, 180);
        return withSize(table, 420, 170);
    };
    all["TabWidget-shadow"] = [](const Skin &) {
        auto *tabs = new TabWidget(nullptr, true);
        tabs->addTab(new QLabel(QStringLiteral("Encoders")), QStringLiteral("Encoders"));
        tabs->addTab(new QLabel(QStringLiteral("Decoders")), QStringLiteral("Decoders"));
        tabs->setImportExportVisible(true);
        return withSize(tabs, 480, 200);
    };
    all["TabWidget-plain"] = [](const Skin &) {
        auto *tabs = new TabWidget(nullptr, false);
        tabs->addTab(new QLabel(QStringLiteral("Users")), QStringLiteral("Users"));
        tabs->addTab(new QLabel(QStringLiteral("Roles")), QStringLiteral("Roles"));
        tabs->setCurrentIndex(1);
        return withSize(tabs, 400, 160);
    };
    all["ZTabTitle"] = [](const Skin &) {
        auto *title = new ZTabTitle;
        title->setTabCount(3);
        title->setTabText(1, QStringLiteral("Faces"));
        title->setTabText(2, QStringLiteral("History"));
        return withSize(title, 320, 40);
    };
    all["HCalendarWidget"] = [](const Skin &) {
        auto *popup = new HCalendarWidget;
        // A fixed date keeps the month and selection the same from run to run. The pop-up fixes
        // its own size, so no withSize is needed.
        popup->setDateTime(QDateTime(QDate(2024, 5, 17), QTime(8, 30)));
        return popup;
    };
    all["Label"] = [](const Skin &) { return new Label(QStringLiteral("Channel 1")); };
    all["CPicLabel"] = [](const Skin &) {
        auto *pic = new CPicLabel(nullptr, QStringLiteral("1"));
        pic->setPicture(QString());
        pic->setText(QStringLiteral("Registered face"));
        return withSize(pic, 130, 180);
    };
    all["ClickedLabel"] = [](const Skin &) { return withSize(new ClickedLabel, 120, 150); };
    all["FlowLayout"] = [](const Skin &) {
        auto *host = new QWidget;
        auto *flow = new FlowLayout(host, 6, 6, 6);
        // Five cards 60 wide need 300 pixels before any spacing and the host has 220, so the
        // layout has to wrap: at most three fit in a row (180), since four need 240.
        for (int i = 0; i < 5; ++i) {
            auto *card = new PreviewEventWidget(host);
            card->setFixedSize(60, 40);
            flow->addWidget(card);
        }
        host->setAttribute(Qt::WA_TranslucentBackground);
        return withSize(host, 220, 110);
    };
    all["ContentTitleWidget"] = [](const Skin &) {
        auto *title = new ContentTitleWidget;
        title->titleLabel()->setText(QStringLiteral("Search conditions"));
        return withSize(title, 300, 26);
    };
    all["BusyWidget"] = [](const Skin &) {
        auto *busy = new BusyWidget;
        for (int i = 0; i < 4; ++i)
            busy->changePicture();
        return busy;
    };
    all["SliderClick"] = [](const Skin &) {
        auto *slider = new SliderClick(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(40);
        return withSize(slider, 200, 22);
    };
    all["PTZStatusButton"] = [](const Skin &) {
        auto *button = new PTZStatusButton;
        button->setFixedSize(24, 24);
        button->setStyleSheet(QStringLiteral("QPushButton{border-style:hidden;background-image:url(:/ptz/ptz_plus);}"));
        return button;
    };
    all["Slider"] = [](const Skin &) { return withSize(new Slider, 180, 26); };
    all["StepSliderWidget"] = [](const Skin &) {
        auto *speed = new StepSliderWidget;
        speed->setValue(5);
        return speed;
    };
    all["MySlider"] = [](const Skin &) {
        auto *slider = new MySlider(Qt::Horizontal);
        const QPixmap axis(QStringLiteral(":/ptz/step_axis"));
        const QPixmap cursor(QStringLiteral(":/ptz/step_cursor"));
        slider->setPixmaps(&axis, &cursor, &cursor);
        slider->setValue(8);
        return withSize(slider, 121, 18);
    };
    all["DeleteButton"] = [](const Skin &) {
        auto *cell = new DeleteButton;
        cell->setIconPath(QStringLiteral(":/resourceManage/delete"));
        cell->setLabelText(QStringLiteral("3"));
        return cell;
    };
    all["TitleWidget"] = [](const Skin &skin) {
        Theme::installDefaultFile();
        // The bar applies the saved skin when it is built.
        auto *bar = new TitleWidget;
        // Has to follow the construction: set earlier, the skin would be replaced by the saved one
        // the bar applies.
        useSkin(skin);
        // Off for the default skin, so the bar keeps its own background there; on for the other,
        // so the skin behind shows through.
        bar->setAttribute(Qt::WA_TranslucentBackground, !skin.isDefault);
        for (TitleWidget::Page page : {TitleWidget::PlayBack, TitleWidget::EventCenter, TitleWidget::Real1})
            bar->addTab(page);
        return withSize(bar, 1220, bar->height());
    };
    all["HomeWidget"] = [](const Skin &skin) {
        useSkin(skin);
        auto *home = new HomeWidget;
        // In the client the main window paints the skin under the page and the
        // chart cuts its background out of it.
        home->setAttribute(Qt::WA_TranslucentBackground, !skin.isDefault);
        Theme::instance()->setMainWindow(home);
        // Stands in for real alarm counts: type 300 gives 12 and any other type gives its own
        // number, so type 5 counts 5. It is set first so that the update below can use it.
        home->content()->setAlarmCounter([](int type, const QString &, const QString &) { return type == 300 ? 12 : type; });
        // Called directly so that the page is up to date at once and does not wait for a timer.
        home->content()->onSlotTimerEvent();
        return withSize(home, 1220, 640);
    };
    all["SkinChooseWidget"] = [](const Skin &skin) {
        auto *chooser = new SkinChooseWidget;
        useSkin(skin);
        return chooser;
    };
    all["ZSplashscreen"] = [](const Skin &skin) {
        useSkin(skin);
        // The splash picture comes from the theme, so the skin must be set first.
        auto *splash = new ZSplashscreen(Theme::instance()->progressMainEn());
        splash->showMessage(QStringLiteral("Loading Database..."), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
        splash->setProgress(60);
        return splash;
    };
    return all;
}
} // namespace

class tst_Gallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rendersInBothSkins_data();
    void rendersInBothSkins();

private:
    TempWorkDir m_dir;
};

void tst_Gallery::initTestCase()
{
    // mkpath creates missing parents and succeeds when the folder is already there. A failure here
    // makes QtTest skip the renders. GALLERY_DIR must be a string literal, since
    // rendersInBothSkins joins it to one at compile time.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_DIR)));
}

void tst_Gallery::rendersInBothSkins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("defaultSkin");
    // Two rows per widget, such as Label-default and Label-skin, the same endings as the files.
    // Only the names are used here; no widget is built.
    for (const QString &name : factories().keys()) {
        QTest::newRow(qPrintable(name + "-default")) << name << true;
        QTest::newRow(qPrintable(name + "-skin")) << name << false;
    }
}

void tst_Gallery::rendersInBothSkins()
{
    QFETCH(QString, name);
    QFETCH(bool, defaultSkin);

    const Skin skin{defaultSkin};
    // The unique_ptr deletes the widget even when a check returns early. Row names come from the
    // same map, so the lookup finds a function to call.
    std::unique_ptr<QWidget> widget(factories().value(name)(skin));
    widget->show();
    // Makes sure the children are placed without a pass of the event loop, which does not run
    // before the render.
    if (widget->layout())
        widget->layout()->activate();
    if (widget->size().isEmpty())
        widget->adjustSize();

    const int margin = 12;
    // The margin shows the skin around the widget: 320 x 180 gives a 344 x 204 picture.
    const QImage background = skinBackground(widget->size() + QSize(2 * margin, 2 * margin), skin);
    // The copy shares its pixels until the painter writes, then gets its own, so background stays
    // blank for the comparison.
    QImage image = background;
    QPainter painter(&image);
    widget->render(&painter, QPoint(margin, margin));
    painter.end();

    const QString file = QStringLiteral(GALLERY_DIR "/%1-%2.png").arg(name, defaultSkin ? "default" : "skin");
    // Saved before the two checks, so a failing picture is on disk to look at.
    QVERIFY2(image.save(file), qPrintable(file));
    QVERIFY2(image != background, "the widget left no mark on its skin");
    // Cuts the margin off again, so the colours counted are those within the widget's rectangle.
    // colourCount stops at 3, which is enough for a test of more than one.
    const QImage own = image.copy(QRect(QPoint(margin, margin), widget->size()));
    QVERIFY2(PictureProbe::colourCount(own) > 1, "the widget rendered as one flat colour");
}

TAVREX_TEST_MAIN(tst_Gallery)
#include "tst_gallery.moc"
