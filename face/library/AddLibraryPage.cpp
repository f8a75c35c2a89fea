/*
 * Edits one face library record in a pop-up. The constructor builds the form with one check box
 * per video input of the device, and setLibraryInfo() optionally loads an existing record. Channel
 * clicks go into m_record at once through rebuildSummary(), whereas name, remark and threshold are
 * copied there by slotOK(). The caller therefore calls getLibraryInfo() after the dialog has ended
 * with 1.
 */
#include "AddLibraryPage.h"

#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "FramelessDrag.h"
#include "FaceText.h"
#include "FaceDialogs.h"
#include "MyPushButton.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstring>

using FaceDialogs::formLabel;
using FaceDialogs::message;

namespace {

const char *kCheckStyle =
    "QCheckBox{background:transparent;}"
    "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
    "QCheckBox::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}"
    "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}";


} // namespace

AddLibraryPage::AddLibraryPage(int deviceId, QWidget *parent)
    : ShadowPop(parent, true)
    , m_deviceId(deviceId)
    , m_name(new QLineEdit(this))
    , m_threshold(new QLineEdit(QStringLiteral("70"), this))
    , m_remark(new QTextEdit(this))
    , m_channelBox(new QComboBox(this))
    , m_channelText(new QLineEdit(m_channelBox))
    , m_channelList(new QListWidget(m_channelBox))
    , m_all(new QCheckBox(tr("All"), this))
    , m_ok(new MyPushButton(tr("OK"), this))
    , m_cancel(new MyPushButton(tr("Cancel"), this))
{
    // A new library starts from zeros, so fields that this page does not edit stay zero in the
    // record handed out.
    std::memset(&m_record, 0, sizeof m_record);
    resize(400, 300);
    setTitle(tr("Add FaceLibrary"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    m_name->setObjectName(QStringLiteral("name"));
    m_threshold->setObjectName(QStringLiteral("threshold"));
    m_remark->setObjectName(QStringLiteral("remark"));
    m_channelBox->setObjectName(QStringLiteral("channels"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_threshold->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_threshold));
    m_remark->setAcceptRichText(false);
    m_remark->setMaximumHeight(80);
    m_ok->setMinimumHeight(23);
    m_cancel->setMinimumHeight(23);

    m_channelText->setReadOnly(true);
    m_channelText->setPlaceholderText(tr("Please Chose"));
    // A QListWidget serves as the drop-down so that its rows can hold check boxes. The combo box
    // must get the list's model before it gets the list as its view, and the line edit on top
    // shows the summary of the ticked channels.
    m_channelBox->setModel(m_channelList->model());
    m_channelBox->setView(m_channelList);
    m_channelBox->setLineEdit(m_channelText);
    // Puts a check box on a new row of the list. It listens to clicked, which setChecked() and
    // setCheckState() do not emit, so the slot can set the other boxes without calling itself
    // again.
    auto addChannelItem = [this](QCheckBox *box, int data) {
        auto *item = new QListWidgetItem(m_channelList);
        item->setData(Qt::UserRole, data);
        box->setStyleSheet(QLatin1String(kCheckStyle));
        m_channelList->setItemWidget(item, box);
        connect(box, &QCheckBox::clicked, this, &AddLibraryPage::slotChannelCheckClicked);
    };
    m_all->setObjectName(QStringLiteral("all"));
    m_all->setTristate(true);
    // The row of the All box carries -1, while channel rows carry their index counted from 0.
    addChannelItem(m_all, -1);
    DeviceDBInfo device;
    if (CDevManager::instance()->GetDevice(deviceId, &device)) {
        // Keeps the index within the channel limit: 200 inputs give 128 boxes, and a negative
        // count gives none. If the device is not found, the list holds just the All box.
        const int channels = qBound(0, device.videoInNum, kMaxChannels);
        for (int i = 0; i < channels; ++i) {
            // The label counts from 1 and the index from 0, so byChannel[0] belongs to the box
            // labelled 1.
            auto *box = new QCheckBox(QString::number(i + 1), m_channelList);
            box->setObjectName(QStringLiteral("channel%1").arg(i + 1));
            m_channels.append(box);
            addChannelItem(box, i);
        }
    }

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 40, 20, 10);
    grid->setAlignment(Qt::AlignCenter);
    grid->addWidget(formLabel(tr("FaceLibrary Name"), this), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(formLabel(tr("Threshold"), this), 1, 0);
    grid->addWidget(m_threshold, 1, 1, 1, 3);
    grid->addWidget(formLabel(tr("Remark"), this), 2, 0);
    grid->addWidget(m_remark, 2, 1, 1, 3);
    grid->addWidget(formLabel(tr("Channel"), this), 3, 0);
    grid->addWidget(m_channelBox, 3, 1, 1, 3);
    grid->addItem(new QSpacerItem(10, 23), 4, 0);
    grid->addWidget(m_ok, 5, 2);
    grid->addWidget(m_cancel, 5, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);

    connect(m_ok, &QPushButton::clicked, this, &AddLibraryPage::slotOK);
    setMainButton(m_ok);
    connect(m_cancel, &QPushButton::clicked, this, &AddLibraryPage::slotCancel);
    connect(m_channelText, &QLineEdit::textChanged, this, &AddLibraryPage::slotChannelTextChanged);
    new FramelessDrag(this);
}

AddLibraryPage::~AddLibraryPage() = default;

void AddLibraryPage::setLibraryInfo(const KORNET_FACE_LIBRARY &record)
{
    setTitle(tr("Modify FaceLibrary"));
    // The whole record is kept, so values without a field on this page come back unchanged from
    // getLibraryInfo().
    m_record = record;
    m_name->setText(FaceText::gbk(m_record.szLibName));
    m_threshold->setText(QString::number(m_record.nThreshold));
    m_remark->setPlainText(FaceText::gbk(m_record.szRemark));
    m_summary.clear();
    // With nAllChannel at 1 the single channel flags are not looked at. Otherwise they decide:
    // with four boxes and flags 1, 0, 1, 0 the summary becomes "1;3;" and the All box is partially
    // checked.
    if (m_record.nAllChannel == 1) {
        m_summary = tr("All");
        m_all->setCheckState(Qt::Checked);
        for (QCheckBox *box : qAsConst(m_channels))
            box->setChecked(true);
    } else {
        int ticked = 0;
        for (int i = 0; i < m_channels.size(); ++i) {
            const bool on = m_record.byChannel[i] == 1;
            m_channels[i]->setChecked(on);
            if (on) {
                ++ticked;
                m_summary += m_channels[i]->text() + QLatin1Char(';');
            }
        }
        // Zero is tested first, so a device without channels, where both counts are 0, gives an
        // unchecked All box and not a checked one.
        m_all->setCheckState(ticked == 0 ? Qt::Unchecked
                             : ticked == m_channels.size() ? Qt::Checked
                                                           : Qt::PartiallyChecked);
    }
    writeSummary();
}

void AddLibraryPage::getLibraryInfo(KORNET_FACE_LIBRARY *out) const
{
    if (out)
        *out = m_record;
}

// Setting the text emits textChanged, which leads back into slotChannelTextChanged(). The flag
// makes that inner call return without writing again.
void AddLibraryPage::writeSummary()
{
    m_writing = true;
    m_channelText->setText(m_summary);
    m_writing = false;
}

void AddLibraryPage::slotChannelCheckClicked(bool)
{
    // A direct call has no sender; it then takes the second branch, which just counts the boxes
    // again.
    auto *clicked = qobject_cast<QCheckBox *>(sender());
    if (clicked && clicked->text() == tr("All")) {
        Qt::CheckState state = m_all->checkState();
        // A click moves a tristate box from unchecked to partial, from partial to checked and from
        // checked to unchecked. The partial state is turned into checked, so one click on an empty
        // All box ticks the channels.
        if (state == Qt::PartiallyChecked)
            state = Qt::Checked;
        m_all->setCheckState(state);
        for (QCheckBox *box : qAsConst(m_channels))
            box->setChecked(state == Qt::Checked);
    } else {
        int ticked = 0;
        for (QCheckBox *box : qAsConst(m_channels))
            ticked += box->isChecked() ? 1 : 0;
        m_all->setCheckState(ticked == 0 ? Qt::Unchecked
                             : ticked == m_channels.size() ? Qt::Checked
                                                           : Qt::PartiallyChecked);
    }
    rebuildSummary();
}

// Derives the summary and the record's channel values from the boxes. It relies on the state of
// the All box, so slotChannelCheckClicked() settles that state first.
void AddLibraryPage::rebuildSummary()
{
    m_summary.clear();
    if (m_all->checkState() == Qt::Checked) {
        m_summary = tr("All");
        m_record.nAllChannel = 1;
    } else {
        for (int i = 0; i < m_channels.size(); ++i) {
            const bool on = m_channels[i]->isChecked();
            if (on)
                m_summary += m_channels[i]->text() + QLatin1Char(';');
            m_record.byChannel[i] = on ? 1 : 0;
        }
        // Without channel boxes there is nothing to derive the value from, so the record keeps its
        // own.
        if (!m_channels.isEmpty())
            m_record.nAllChannel = 0;
    }
    writeSummary();
}

// The combo box writes the text of a chosen row into the line edit, and these rows have no text of
// their own. Any change not made by writeSummary() is therefore replaced by the summary.
void AddLibraryPage::slotChannelTextChanged(QString)
{
    if (!m_writing)
        writeSummary();
}

void AddLibraryPage::slotOK(bool)
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("FaceLib name can't be empty"), ZMessageBox::Ok);
        return;
    }
    // Reached only with a name left after trimming; a name of blanks keeps the dialog open and
    // these fields of the record untouched.
    FaceText::setGbk(m_record.szLibName, name);
    FaceText::setGbk(m_record.szRemark, m_remark->toPlainText());
    m_record.nThreshold = m_threshold->text().toInt();
    done(1);
}

void AddLibraryPage::slotCancel(bool)
{
    // Channel clicks may already have changed m_record, so a caller should go by the result -1 and
    // not by the record.
    done(-1);
}
