/*
 * Builds and runs the form that adds or edits a device of one of three kinds. The constructor
 * creates the widgets once; setDeviceType then lays them out for a kind, and setMode, which
 * depends on that kind, empties the form or fills it from a stored record in m_edited. Choosing a
 * login style or a manufacturer rewrites other fields through the two slots, so code that fills
 * the form sets the combo boxes before the texts. On saving, validateForm checks the input and
 * leaves the record from collectForm in m_work. The button slots are inherited, and reach this
 * form through overrides such as showTestAnswer and newDeviceGroup.
 */
#include "AddDevicePage.h"

#include "AddDevicePageLayout.h"
#include "CDevManager.h"
#include "DeviceDuplicates.h"
#include "DeviceModels.h"
#include "DEVICENOTICE.h"
#include "MyPushButton.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <iterator>

namespace {

// The account the form offers for a new device, through the translation like
// every other text of the form.
QString defaultUser()
{
    //: The account name devices are delivered with; keep it as the devices of the market expect it.
    return QCoreApplication::translate("AddDevicePage", "admin");
}

// validateForm applies this range to common logins only: 0 and 1 are the values
// slotAddStyleChanged enters for reverse and P2P logins.
constexpr int kMinPort = 2;
constexpr int kMaxPort = 65535;

// Manufacturers of the add dialog, with the port each sets in add mode
// (0: the port stays).
struct Manufacturer
{
    // Untranslated source text; the constructor passes it through tr, so the context in
    // QT_TRANSLATE_NOOP must stay the class name.
    const char *name;
    // The value kept in the record's manufactory field. It is not the position in the list: ONVIF
    // is entry 3 but has code 6.
    int code;
    int port;
};
// The combo box is filled in this order and slotManufactoryChanged uses its index to read this
// table, so the two must match. The first entry is the one resetForm selects.
const Manufacturer kManufacturers[] = {
    {QT_TRANSLATE_NOOP("AddDevicePage", "KW"), 1, 8000},
    {QT_TRANSLATE_NOOP("AddDevicePage", "DH"), 2, 37777},
    {QT_TRANSLATE_NOOP("AddDevicePage", "HIK"), 3, 8000},
    {QT_TRANSLATE_NOOP("AddDevicePage", "ONVIF"), 6, 80},
    {QT_TRANSLATE_NOOP("AddDevicePage", "LG"), 7, 0},
};

const char kLineEditStyle[] = "border-style:solid;border-width:1px;border-color:lightgray;border-radius:1px;";
const char kStyleComboStyle[] =
    "QComboBox{border:1px solid #bbbbbb;}"
    "QComboBox::drop-down{width:12px;border:none;}"
    "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}";
const char kListComboStyle[] =
    "QComboBox{border:1px solid lightgray;}"
    "QComboBox::drop-down{background:transparent;border:none;}"
    "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/realCtrlBar/down_arrow_hover1);}";

// Sized in pixels, as the rows that hold the text have a fixed height of 23 pixels.
QFont formFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

} // namespace

// Leaves the dialog without a layout and m_style without entries; both come with the first valid
// setDeviceType. The signals are connected after the manufacturers are added, so filling that list
// does not run the slots.
AddDevicePage::AddDevicePage()
{
    setTitle(tr("Add Device"));
    m_status->setStyleSheet(QStringLiteral("background:transparent;border:none;"));

    // The mark column of rows 0 to 5 and 7; the manufacturer row's comes last.
    for (bool required : {true, true, true, true, true, false, false})
        mark(required);
    m_manufacturerMark = mark(true);

    m_nameLabel = rowLabel(tr("Device Name:"));
    m_name = lineEdit(QStringLiteral("name"));
    m_styleLabel = rowLabel(tr("Login Style:"));
    m_style = comboBox(QStringLiteral("loginStyle"), kStyleComboStyle);
    m_addressLabel = rowLabel(tr("IP/Domain Name:"));
    m_address = lineEdit(QStringLiteral("address"));
    m_portLabel = rowLabel(tr("Device Port:"));
    m_port = lineEdit(QStringLiteral("port"));
    // Restricts typing to digits but sets no limit on the value, which is why validateForm still
    // checks the range. Texts set by the code do not pass through the validator.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_port));
    m_userLabel = rowLabel(tr("User Name:"));
    m_user = lineEdit(QStringLiteral("user"));
    m_passwordLabel = rowLabel(tr("Password:"));
    m_password = lineEdit(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_manufacturerLabel = rowLabel(tr("Manufacturer:"));
    m_manufacturer = comboBox(QStringLiteral("manufacturer"), kListComboStyle);
    for (const Manufacturer &m : kManufacturers)
        m_manufacturer->addItem(tr(m.name), m.code);
    m_infoButton = new MyPushButton(tr("Get Device Info"), this);
    TextWidth::fixSize(m_infoButton, 120, 23);
    m_deviceStyleLabel = rowLabel(tr("Device Style:"));
    m_deviceStyle = comboBox(QStringLiteral("deviceStyle"), kListComboStyle);
    // Display only: setDeviceType gives it the single entry that fits the kind.
    m_deviceStyle->setEnabled(false);
    m_serialLabel = rowLabel(tr("Serial Number:"));
    m_serial = lineEdit(QStringLiteral("serial"));
    m_videoInLabel = rowLabel(tr("Video Input:"));
    m_videoIn = lineEdit(QStringLiteral("videoIn"));
    m_alarmInLabel = rowLabel(tr("Alarm Input:"));
    m_alarmIn = lineEdit(QStringLiteral("alarmIn"));
    m_alarmOutLabel = rowLabel(tr("Alarm Output:"));
    m_alarmOut = lineEdit(QStringLiteral("alarmOut"));
    m_codeLabel = rowLabel(tr("Intelligent Code:"));
    m_code = lineEdit(QStringLiteral("code"));
    // These show what the device or the stored record reports. setFormEnabled leaves them out, so
    // they stay disabled when the rest of the form is enabled again.
    for (QLineEdit *readOnly : {m_serial, m_videoIn, m_alarmIn, m_alarmOut, m_code})
        readOnly->setEnabled(false);
    m_groupByDevice = new QCheckBox(tr("group by device"), this);
    m_saveAlarmVideo = new QCheckBox(tr("save alarm video"), this);
    for (QCheckBox *box : {m_groupByDevice, m_saveAlarmVideo}) {
        box->setFont(formFont());
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
                                          "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));
        // 120 px, or what the words need.
        TextWidth::fixSize(box, 120, 23);
    }
    m_continueButton = new MyPushButton(tr("save and continue"), this);
    TextWidth::fixSize(m_continueButton, 120, 23);
    m_saveButton = new MyPushButton(tr("save"), this);
    TextWidth::fixSize(m_saveButton, 65, 23);
    m_cancelButton = new MyPushButton(tr("cancel"), this);
    TextWidth::fixSize(m_cancelButton, 65, 23);
    // Return saves, whichever button has the focus.
    for (MyPushButton *button : {m_infoButton, m_continueButton, m_saveButton, m_cancelButton})
        button->setAutoDefault(false);
    setMainButton(m_saveButton);

    m_infoButton->setObjectName(QStringLiteral("getDeviceInfo"));
    m_continueButton->setObjectName(QStringLiteral("saveAndContinue"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_groupByDevice->setObjectName(QStringLiteral("groupByDevice"));
    m_saveAlarmVideo->setObjectName(QStringLiteral("saveAlarmVideo"));

    connect(m_infoButton, &QPushButton::clicked, this, &AddDevicePage::slotGetDeviceInfo);
    connect(m_saveButton, &QPushButton::clicked, this, &AddDevicePage::slotSave);
    connect(m_continueButton, &QPushButton::clicked, this, &AddDevicePage::slotSaveAndContinue);
    connect(m_cancelButton, &QPushButton::clicked, this, &AddDevicePage::slotCancel);
    connect(m_style, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddDevicePage::slotAddStyleChanged);
    connect(m_manufacturer, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddDevicePage::slotManufactoryChanged);
    // Needs the widgets created above. m_kind is still 0 here, so the call to slotAddStyleChanged
    // inside it returns at once.
    resetForm();
}

AddDevicePage::~AddDevicePage() = default;

QLabel *AddDevicePage::rowLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setFixedSize(110, 23);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(formFont());
    return label;
}

// An optional row gets a blank label of the same size, which keeps the fields of a column aligned.
// The order of the calls fixes the index in m_marks that buildLayout uses.
QLabel *AddDevicePage::mark(bool required)
{
    auto *label = new QLabel(required ? QStringLiteral("*") : QStringLiteral(" "), this);
    label->setFixedSize(20, 20);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    m_marks << label;
    return label;
}

QComboBox *AddDevicePage::comboBox(const QString &objectName, const char *style)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setFixedSize(180, 23);
    combo->setStyleSheet(QLatin1String(style));
    return combo;
}

QLineEdit *AddDevicePage::lineEdit(const QString &objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setFixedSize(180, 23);
    edit->setFrame(false);
    edit->setStyleSheet(QLatin1String(kLineEditStyle));
    return edit;
}

// Changes the form only when the kind changes; the first combo box then gets new entries, and
// everything typed is lost through resetForm.
void AddDevicePage::setDeviceType(int kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // An unknown kind is remembered but leaves the entries and the layout as they were. A later
    // valid kind differs from it and so rebuilds the form.
    if (kind < 1 || kind > 3)
        return;
    // Without this, clear would report index -1 to slotAddStyleChanged, which for kind 1 would
    // disable the manufacturer and set the port to 0. The block lasts to the end of the function,
    // so resetForm below depends on its own direct call of the slot.
    const QSignalBlocker blockStyle(m_style);
    m_style->clear();
    m_deviceStyle->clear();
    if (kind == 2) {
        m_styleLabel->setText(tr("Device Type:"));
        // The item data, not the visible text, identifies the decoder type; collectForm compares
        // it with the same constants.
        m_style->addItem(QStringLiteral("NVD"), QString(DeviceModels::kXdr4410));
        m_style->addItem(QString(DeviceModels::kXdr5520), QString(DeviceModels::kXdr5520));
        m_deviceStyle->addItem(tr("Decoder"));
    } else {
        m_styleLabel->setText(tr("Login Style:"));
        m_style->addItems({tr("Common Login"), tr("P2P Login"), tr("Reverse Login")});
        m_deviceStyle->addItem(kind == 1 ? tr("Encoder") : tr("Facematch Box"));
    }
    buildLayout();
    resetForm();
}

void AddDevicePage::buildLayout()
{
    AddDevicePageLayout::Parts parts;
    // AddDevicePageLayout::build picks rows by their position here, so a row added or moved must
    // be changed there too. Row 6 has its own mark, which is why row 7 takes mark 6.
    parts.rows = {
        {m_nameLabel, m_name, m_marks.value(0)},
        {m_styleLabel, m_style, m_marks.value(1)},
        {m_addressLabel, m_address, m_marks.value(2)},
        {m_portLabel, m_port, m_marks.value(3)},
        {m_userLabel, m_user, m_marks.value(4)},
        {m_passwordLabel, m_password, m_marks.value(5)},
        {m_manufacturerLabel, m_manufacturer, m_manufacturerMark},
        {nullptr, m_infoButton, m_marks.value(6)},
        {m_deviceStyleLabel, m_deviceStyle, nullptr},
        {m_serialLabel, m_serial, nullptr},
        {m_videoInLabel, m_videoIn, nullptr},
        {m_alarmInLabel, m_alarmIn, nullptr},
        {m_alarmOutLabel, m_alarmOut, nullptr},
        {m_codeLabel, m_code, nullptr},
    };
    parts.checks = {m_groupByDevice, m_saveAlarmVideo};
    parts.buttons = {m_continueButton, m_saveButton, m_cancelButton};
    AddDevicePageLayout::build(this, m_kind, parts);
    // Kind 3 logs in only the common way and has no manufacturer to choose.
    m_style->setEnabled(m_kind == 1);
    // Must follow build, which shows all fourteen rows for kinds 1 and 3; hiding the manufacturer
    // or the code row earlier would be undone.
    const bool manufacturerShown = m_kind == 1;
    m_manufacturerLabel->setVisible(manufacturerShown);
    m_manufacturer->setVisible(manufacturerShown);
    m_manufacturerMark->setVisible(manufacturerShown);
    m_codeLabel->hide();
    m_code->hide();
    m_status->setFixedSize(m_kind == 2 ? 450 : 670, 20);
    // Placed here as well as in resizeEvent, because going between kinds 1 and 3 keeps the size at
    // 680 x 350 and brings no resize event.
    m_status->move(0, height() - 20);
}

// For a decoder the index of m_style is a device type. Read as a login style, index 1 would count
// as P2P, lock the user name and skip the port check.
int AddDevicePage::loginStyle() const
{
    return m_kind == 2 ? 0 : m_style->currentIndex();
}

void AddDevicePage::setMode(int mode, int deviceId)
{
    // Comes before the record is loaded, since it also clears m_edited and m_work.
    resetForm();
    m_mode = mode;
    // Titled for what it does: one dialog adds devices and edits them.
    setTitle(mode == AddMode ? tr("Add Device") : tr("Edit Device"));
    if (mode == AddMode) {
        if (m_kind == 1)
            m_manufacturer->setEnabled(true);
        m_groupByDevice->setVisible(m_kind == 1 || m_kind == 3);
        m_continueButton->show();
        return;
    }
    m_groupByDevice->hide();
    m_continueButton->hide();
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(deviceId, &m_edited);
    // Done with m_mode already set to ModifyMode, so slotManufactoryChanged returns early. A code
    // that is not in the table gives -1 and leaves the first entry selected.
    const int manufacturer = m_manufacturer->findData(m_edited.manufactory);
    if (manufacturer >= 0)
        m_manufacturer->setCurrentIndex(manufacturer);
    // Compared by prefix; a style that matches neither constant keeps entry 0 from resetForm.
    if (m_kind == 2) {
        if (m_edited.devstyle.startsWith(DeviceModels::kXdr4410))
            m_style->setCurrentIndex(0);
        else if (m_edited.devstyle.startsWith(DeviceModels::kQvNvd5520))
            m_style->setCurrentIndex(1);
    } else if (m_edited.addingMode >= 1 && m_edited.addingMode <= 3) {
        // The reverse of collectForm: a stored addingMode of 2 selects index 1, P2P. For kind 1 a
        // changed index runs slotAddStyleChanged, which clears the address and rewrites user and
        // port, so the texts are filled in only after this.
        m_style->setCurrentIndex(m_edited.addingMode - 1);
    }
    // Again after the style, because slotAddStyleChanged enables the manufacturer for a common
    // login.
    m_manufacturer->setEnabled(false);
    m_name->setText(m_edited.name);
    m_address->setText(m_edited.ip);
    m_port->setText(QString::number(m_edited.port));
    m_user->setText(m_edited.user);
    m_password->setText(m_edited.passwd);
    m_serial->setText(m_edited.seqNum);
    m_videoIn->setText(QString::number(m_edited.videoInNum));
    m_alarmIn->setText(QString::number(m_edited.alarmInNum));
    m_alarmOut->setText(QString::number(m_edited.alarmOutNum));
    m_code->setText(QStringLiteral("0"));
    m_groupByDevice->setChecked(m_edited.myGroup > 0);
    m_saveAlarmVideo->setChecked(m_edited.saveAlarmVideo > 0);
}

// Empties the form for the current kind and selects the first entries, but leaves m_mode alone;
// setMode sets that afterwards.
void AddDevicePage::resetForm()
{
    m_style->setCurrentIndex(0);
    // The signal does not come when the entry was current already.
    slotAddStyleChanged(0);
    m_manufacturer->setCurrentIndex(0);
    m_manufacturer->setEnabled(true);
    m_name->clear();
    m_address->clear();
    // Follows the manufacturer, whose slot may have written a port of its own, depending on the
    // mode that was set before.
    m_port->setText(QStringLiteral("8000"));
    m_user->setText(defaultUser());
    m_password->clear();
    for (QLineEdit *edit : {m_serial, m_videoIn, m_alarmIn, m_alarmOut, m_code})
        edit->clear();
    m_groupByDevice->setChecked(true);
    m_saveAlarmVideo->setChecked(false);
    showStatus(QString());
    // Drops the record of an earlier edit, so that its device id does not reach the duplicate
    // check of the next save.
    m_edited.reset();
    m_work.reset();
}

// Locks or unlocks the form without opening fields that the kind, login style or mode keeps
// closed.
void AddDevicePage::setFormEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_groupByDevice, m_infoButton, m_continueButton,
                                                       m_saveButton, m_cancelButton, m_name, m_address,
                                                       m_password})
        w->setEnabled(on);
    // For the other kinds buildLayout has disabled this box, and it must not be opened here.
    if (m_kind == 1)
        m_style->setEnabled(on);
    // P2P and reverse logins work with the first manufacturer. The port is not touched in this
    // branch, so it stays disabled as slotAddStyleChanged left it.
    if (loginStyle() != 0) {
        m_manufacturer->setEnabled(false);
        m_manufacturer->setCurrentIndex(0);
    } else {
        m_port->setEnabled(on);
        // The manufacturer of a stored device stays as it is.
        m_manufacturer->setEnabled(on && m_mode == AddMode);
    }
    m_user->setEnabled(loginStyle() == 1 ? false : on);
}

// Adapts the fields to the login style of kind 1; for the other kinds it does nothing. The address
// is cleared because the same field holds a P2P account for index 1 and an IP or domain name
// otherwise.
void AddDevicePage::slotAddStyleChanged(int index)
{
    if (m_kind != 1)
        return;
    m_address->clear();
    // The manufacturer first: choosing it sets a port of its own.
    if (index == 0) {
        m_manufacturer->setEnabled(true);
    } else {
        m_manufacturer->setCurrentIndex(0);
        m_manufacturer->setEnabled(false);
    }
    m_user->setText(defaultUser());
    m_user->setEnabled(index != 1);
    m_port->setEnabled(index == 0);
    // Going from DH with port 37777 to P2P first selects manufacturer 0, whose slot in add mode
    // writes 8000, and then this line sets 1. In the opposite order 8000 would remain.
    m_port->setText(index == 0 ? QStringLiteral("8000") : index == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    m_addressLabel->setText(index == 1 ? tr("P2PAccount:") : tr("IP/Domain Name:"));
}

// Puts the default user and the usual port of the manufacturer into the form. In edit mode it
// returns, so the stored values are not overwritten.
void AddDevicePage::slotManufactoryChanged(int index)
{
    if (m_mode == ModifyMode || index < 0 || index >= int(std::size(kManufacturers)))
        return;
    m_user->setText(defaultUser());
    // ONVIF sets 80; going on to LG, whose port is 0, leaves 80 in place.
    if (kManufacturers[index].port > 0)
        m_port->setText(QString::number(kManufacturers[index].port));
}

// Reports the first problem in a message box and returns false. On success m_work holds the record
// to save. The password may be empty, in line with its blank mark.
bool AddDevicePage::validateForm()
{
    if (m_style->currentText().isEmpty() || m_address->text().isEmpty() || m_port->text().isEmpty()
        || m_user->text().isEmpty()) {
        ZMessageBox::showMessage(this, tr("Please complete the options with * !"), ZMessageBox::Ok,
                                 tr("Data is not complete"));
        return false;
    }
    // P2P and reverse logins carry the fixed ports 1 and 0, which this check would refuse.
    if (loginStyle() == 0) {
        bool ok = false;
        const int port = m_port->text().toInt(&ok);
        // toInt fails on a number too large for an int, such as 99999999999, which the validator
        // lets through.
        if (!ok || port < kMinPort || port > kMaxPort) {
            ZMessageBox::showMessage(this, tr("The port number must be in the range of 2 to 65535 !"), ZMessageBox::Ok);
            return false;
        }
    }
    // The name has a required mark but may be left blank: the address then becomes the name. This
    // must happen before collectForm reads the field.
    if (m_name->text().trimmed().isEmpty())
        m_name->setText(m_address->text().trimmed());
    m_work = collectForm();
    // A true result means the record was refused, so m_work is emptied again. The id of the edited
    // device is passed along with the mode.
    if (DeviceDuplicates::report(m_work, m_mode, m_edited.deviceId)) {
        m_work.reset();
        return false;
    }
    return true;
}

DeviceDBInfo AddDevicePage::collectForm() const
{
    DeviceDBInfo dev;
    dev.name = m_name->text();
    // Decoders log in the common way; their first combo chooses the type.
    dev.addingMode = m_kind == 2 ? 1 : m_style->currentIndex() + 1;
    dev.ip = m_address->text().trimmed();
    dev.port = m_port->text().toInt();
    dev.user = m_user->text();
    dev.passwd = m_password->text();
    // Kinds 2 and 3 do not show this box, but its current entry is stored for them too; after a
    // reset that is code 1.
    dev.manufactory = m_manufacturer->currentData().toInt();
    dev.devclass = m_kind;
    if (m_kind == 2) {
        const QString type = m_style->currentData().toString();
        if (type == DeviceModels::kXdr4410) {
            dev.devstyle = DeviceModels::kXdr4410Master;
            dev.masterFlag = 1;
        } else if (type == DeviceModels::kXdr5520) {
            dev.devstyle = DeviceModels::kQvNvd5520G4;
        }
        dev.videoOutNum = 1;
    }
    dev.seqNum = m_serial->text();
    // An empty field converts to 0, so a device saved without asking it for its data gets 0 for
    // these counts.
    dev.videoInNum = m_videoIn->text().toInt();
    dev.alarmInNum = m_alarmIn->text().toInt();
    dev.alarmOutNum = m_alarmOut->text().toInt();
    dev.saveAlarmVideo = m_saveAlarmVideo->isChecked() ? 1 : 0;
    return dev;
}

// Returns 0 for no group. The kind is tested as well because resetForm checks the box even for
// decoders, where it is hidden. A new id is drawn only when it is needed, and devices must not be
// null then.
int AddDevicePage::newDeviceGroup(CDevManager *devices)
{
    return m_groupByDevice->isChecked() && m_kind != 2 ? devices->NewGroupId() : 0;
}

// Copies the device's answer into the read-only fields, from which collectForm later takes them.
// The number of alarm outputs is not part of it.
void AddDevicePage::showTestAnswer(const DEVICENOTICE *notice)
{
    m_serial->setText(notice->strText24);
    m_videoIn->setText(QString::number(notice->nChannel));
    m_alarmIn->setText(QString::number(notice->nExtra60));
}

// The counts go to 0 instead of empty; collectForm reads both as 0.
void AddDevicePage::clearTestAnswer()
{
    m_serial->clear();
    m_videoIn->setText(QStringLiteral("0"));
    m_alarmIn->setText(QStringLiteral("0"));
}

void AddDevicePage::keyPressEvent(QKeyEvent *)
{
    // Keys are ignored: Escape does not close the dialog.
}

void AddDevicePage::resizeEvent(QResizeEvent *event)
{
    DeviceEditDialog::resizeEvent(event);
    m_status->move(0, height() - 20);
}
