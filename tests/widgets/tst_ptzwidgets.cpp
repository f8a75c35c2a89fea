/*
 * Checks the camera control widgets: the press and release button, the lens row built from two of
 * them, the step slider with its shared drawing style, and the delete or add cell. Input goes in
 * as mouse events and comes out as signals recorded by spies. The drawing test instead calls the
 * style without a widget and looks for the first painted column. Values run from the button's 0
 * and 1 through the row's plus and sub signals, which arrive only after the event loop has run.
 */
#include "DeleteButton.h"
#include "MySlider.h"
#include "MySliderStyle.h"
#include "PTZStatusButton.h"
#include "Slider.h"
#include "StepSliderWidget.h"
#include "TestMain.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {
// The leftmost column holding a visible pixel; -1 when none.
int leftmostInk(const QImage &image)
{
    // Goes column by column, so the first hit is the leftmost one. The image has to be cleared to
    // transparent beforehand, or leftovers count as ink.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
    return -1;
}

QPixmap solid(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}
} // namespace

class tst_PtzWidgets : public QObject
{
    Q_OBJECT
private slots:
    void statusButtonReportsPressAndRelease_data();
    void statusButtonReportsPressAndRelease();
    void lensRowForwardsAfterTheMouseEvent();
    void stepSliderRangeAndClick_data();
    void stepSliderRangeAndClick();
    void handleIsDrawnOnePixelLeftAtMaximum_data();
    void handleIsDrawnOnePixelLeftAtMaximum();
    void sliderPicturesFirstOneWins();
    void sharedStyleOutlivesSliders();
    void deleteButtonModes_data();
    void deleteButtonModes();
};

// 0 starts the PTZ movement and 1 stops it; a lost 1 leaves the camera moving.
void tst_PtzWidgets::statusButtonReportsPressAndRelease_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("reported");

    QTest::newRow("left") << int(Qt::LeftButton) << QList<int>{0, 1};
    // Other buttons must report nothing at all: a lone 0 or 1 would start or stop a movement
    // nobody asked for.
    QTest::newRow("right") << int(Qt::RightButton) << QList<int>{};
    QTest::newRow("middle") << int(Qt::MiddleButton) << QList<int>{};
}

void tst_PtzWidgets::statusButtonReportsPressAndRelease()
{
    QFETCH(int, button);
    QFETCH(QList<int>, reported);

    PTZStatusButton ptz;
    ptz.resize(24, 24);
    QSignalSpy states(&ptz, &PTZStatusButton::clicked);
    QTest::mousePress(&ptz, Qt::MouseButton(button));
    // Checked between press and release, so the 0 is known to come with the press and not together
    // with the 1.
    if (!reported.isEmpty()) {
        QCOMPARE(states.count(), 1);
        QVERIFY(ptz.isDown());
    }
    QTest::mouseRelease(&ptz, Qt::MouseButton(button));
    QList<int> got;
    for (const QList<QVariant> &args : states)
        got << args.first().toInt();
    QCOMPARE(got, reported);
}

void tst_PtzWidgets::lensRowForwardsAfterTheMouseEvent()
{
    Slider row;
    row.show();
    QSignalSpy plus(&row, &Slider::plus);
    QSignalSpy sub(&row, &Slider::sub);
    QCOMPARE(row.plusButton()->size(), QSize(24, 24));
    auto *inner = row.findChild<QSlider *>();
    // The inner slider is only a display: it is disabled and rests at 6, the middle of 1 to 11.
    QVERIFY(!inner->isEnabled());
    QCOMPARE(inner->value(), 6);
    QCOMPARE(inner->minimum(), 1);
    QCOMPARE(inner->maximum(), 11);

    QTest::mousePress(row.plusButton(), Qt::LeftButton);
    QCOMPARE(plus.count(), 0); // queued: after the press is handled
    QTRY_COMPARE(plus.count(), 1);
    QTest::mouseRelease(row.plusButton(), Qt::LeftButton);
    // Waiting is needed for the release as well, since it is queued like the press.
    QTRY_COMPARE(plus.count(), 2);
    QCOMPARE(plus.at(0).first().toInt(), 0);
    QCOMPARE(plus.at(1).first().toInt(), 1);
    QCOMPARE(sub.count(), 0);

    QTest::mouseClick(row.subButton(), Qt::LeftButton);
    // A click is a press and a release, hence two signals.
    QTRY_COMPARE(sub.count(), 2);

    // An empty first picture leaves ptz_aperture in use, while the second one is taken for the
    // hover state.
    row.setHandlePictures(QString(), QStringLiteral(":/ptz/ptz_plus"));
    QVERIFY(inner->styleSheet().contains("background:url(:/ptz/ptz_aperture);width"));
    QVERIFY(inner->styleSheet().contains("hover{ background:url(:/ptz/ptz_plus)"));
}

void tst_PtzWidgets::stepSliderRangeAndClick_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("value");

    QTest::newRow("5, the pad's start") << 5 << 5;
    // Values outside 0 to 8 are moved to the nearest bound: -3 becomes 0 and 12 becomes 8.
    QTest::newRow("below 0") << -3 << 0;
    QTest::newRow("above 8") << 12 << 8;
}

void tst_PtzWidgets::stepSliderRangeAndClick()
{
    QFETCH(int, set);
    QFETCH(int, value);

    StepSliderWidget speed;
    QCOMPARE(speed.size(), QSize(121, 25));
    speed.show();
    QSignalSpy changed(&speed, &StepSliderWidget::valueChanged);
    speed.setValue(set);
    QCOMPARE(speed.value(), value);

    // A left click moves the handle straight to the step under the pointer.
    MySlider *slider = speed.slider();
    // No row starts at 3, so ending there makes the last signal the result of a click and not of
    // setValue.
    for (int step : {0, 8, 3}) {
        QStyleOptionSlider option;
        // Fills in only the general widget state. The slider fields are set by hand because
        // QSlider keeps its own filling method protected.
        option.initFrom(slider);
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.orientation = Qt::Horizontal;
        // The step asked about, not the present value: the style then tells where the handle would
        // be after the click.
        option.sliderPosition = step;
        option.sliderValue = step;
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        // The base style gives the handle no width: its left edge is the step's position.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(handle.left(), slider->height() / 2));
        QCOMPARE(speed.value(), step);
    }
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toInt(), 3);
}

void tst_PtzWidgets::handleIsDrawnOnePixelLeftAtMaximum_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("extraShift");

    QTest::newRow("step 7") << 7 << 0;
    // At the maximum the picture moves one more pixel to the left; the steps before it get no
    // extra shift.
    QTest::newRow("step 8, the maximum") << 8 << 1;
    QTest::newRow("step 4") << 4 << 0;
}

void tst_PtzWidgets::handleIsDrawnOnePixelLeftAtMaximum()
{
    QFETCH(int, position);
    QFETCH(int, extraShift);

    QStyle *style = MySliderStyle::shared();
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 121, 18);
    option.minimum = 0;
    option.maximum = 8;
    option.orientation = Qt::Horizontal;
    option.sliderPosition = position;
    option.sliderValue = position;
    // Only the handle is requested, since a groove would start further left and hide the handle's
    // position from leftmostInk.
    option.subControls = QStyle::SC_SliderHandle;

    QImage image(121, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_Slider, &option, &painter, nullptr);
    // The painter has to let go of the image before its pixels are read and before a second
    // painter opens on it.
    painter.end();

    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, nullptr);
    const int cursorWidth = QPixmap(QStringLiteral(":/ptz/step_cursor")).width();
    // The picture is centred on the handle's left edge: one 10 pixels wide starts 5 pixels before
    // it, or 6 at the maximum. Parts left of column 0 are cut off, hence the lower bound.
    QCOMPARE(leftmostInk(image), qMax(0, handle.left() - cursorWidth / 2 - extraShift));

    // Equal bounds draw nothing at all.
    option.maximum = 0;
    option.minimum = 0;
    // Removes the first drawing, which would otherwise be found again and hide that nothing was
    // painted.
    image.fill(Qt::transparent);
    QPainter again(&image);
    style->drawComplexControl(QStyle::CC_Slider, &option, &again, nullptr);
    again.end();
    QCOMPARE(leftmostInk(image), -1);
}

void tst_PtzWidgets::sliderPicturesFirstOneWins()
{
    MySlider slider(Qt::Horizontal);
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 8);
    QCOMPARE(slider.pixmap(0), nullptr);
    // A picture not yet set and index 5 both give null, so callers have to check before using the
    // pointer.
    QCOMPARE(slider.pixmap(5), nullptr);

    const QPixmap red = solid(QSize(4, 4), Qt::red);
    const QPixmap blue = solid(QSize(6, 6), Qt::blue);
    // A null picture leaves its place free. The second call therefore fills only the groove with
    // blue (6 x 6), while both handles keep the red one (4 x 4).
    slider.setPixmaps(nullptr, &red, &red);
    slider.setPixmaps(&blue, &blue, &blue);
    QVERIFY(slider.pixmap(MySlider::Groove));
    QCOMPARE(slider.pixmap(MySlider::Groove)->size(), QSize(6, 6));
    QCOMPARE(slider.pixmap(MySlider::Handle)->size(), QSize(4, 4));
    QCOMPARE(slider.pixmap(MySlider::PressedHandle)->size(), QSize(4, 4));
    QVERIFY(slider.pixmap(MySlider::Handle) != &red); // a copy of its own
}

void tst_PtzWidgets::sharedStyleOutlivesSliders()
{
    // QPointer turns null when the style is deleted, which is how the check after the block
    // notices it.
    QPointer<MySliderStyle> style = MySliderStyle::shared();
    {
        MySlider first(Qt::Horizontal);
        // Applies the style without showing the slider; the hover attribute is checked after this.
        first.ensurePolished();
        QCOMPARE(first.style(), style.data());
        QVERIFY(first.testAttribute(Qt::WA_Hover));
    }
    // All sliders use the same style object, so a slider that took it along when destroyed would
    // leave the others with a dangling one.
    QVERIFY(style);
    MySlider second(Qt::Horizontal);
    QCOMPARE(second.style(), style.data());
    // This hint makes QSlider jump to the clicked place instead of moving by a page, which the
    // step clicks rely on.
    QCOMPARE(style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));
}

void tst_PtzWidgets::deleteButtonModes_data()
{
    QTest::addColumn<bool>("deleteMode");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<int>("adds");

    // The cell has a single button; the mode decides which of the two signals a click sends, and
    // the other must stay silent.
    QTest::newRow("delete mode") << true << 1 << 0;
    QTest::newRow("add mode") << false << 0 << 1;
}

void tst_PtzWidgets::deleteButtonModes()
{
    QFETCH(bool, deleteMode);
    QFETCH(int, deletes);
    QFETCH(int, adds);

    DeleteButton cell;
    // The id is handed back with the delete signal, so the receiver knows which binding is meant.
    cell.setId(30021);
    cell.setDeleteMode(deleteMode);
    cell.show();
    QSignalSpy deleted(&cell, &DeleteButton::delBindData);
    QSignalSpy added(&cell, &DeleteButton::addClicked);
    QTest::mouseClick(cell.button(), Qt::LeftButton);
    QCOMPARE(deleted.count(), deletes);
    QCOMPARE(added.count(), adds);
    if (deletes)
        QCOMPARE(deleted.first().first().toInt(), 30021);

    QCOMPARE(cell.button()->size(), QSize(16, 16));
    // The label follows its text: it appears with a text and hides again with an empty one.
    cell.setLabelText(QStringLiteral("1"));
    QVERIFY(cell.label()->isVisible());
    cell.setLabelText(QString());
    QVERIFY(!cell.label()->isVisible());
    // The hover picture is not passed in: its name is the normal path plus "_hover", so a resource
    // with that name has to exist.
    cell.setIconPath(QStringLiteral(":/resourceManage/delete"));
    QVERIFY(cell.button()->styleSheet().contains("url(:/resourceManage/delete_hover)"));
}

TAVREX_TEST_MAIN(tst_PtzWidgets)
#include "tst_ptzwidgets.moc"
