/*
 * Runs the form that adds or edits a gate guard, with the local address on which this computer
 * listens for it. The constructor builds the whole form, and setMode then empties it or fills it
 * from the stored record. The inherited button slots drive the rest: validateForm checks the
 * input, puts the record into m_work and starts the gate guard manager, while showTestAnswer
 * receives the serial number the device reports.
 */
#include "AddGateGuard.h"

#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "DeviceDuplicates.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MyPushButton.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRegularExpressionValidator>

namespace {

const char kComboStyle[] =
    "QComboBox{border:1px solid #bbbbbb;}"
    "QComboBox::drop-down{width:12px;border:none;}"
    "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}";

QLabel *markLabel(QWidget *parent)
{
    return new QLabel(QStringLiteral("*"), parent);
}

} // namespace

AddGateGuard::AddGateGuard()
{
    setFixedSize(400, 350);
    setTitle(tr("Add Device"));
    m_status->setFixedSize(400, 20);
    m_status->setStyleSheet(QStringLiteral("background:transparent;border:none"));

    m_name = lineEdit(QStringLiteral("name"));
    m_type = comboBox(QStringLiteral("type"));
    m_type->addItem(tr("Gate Guard"));
    m_type->setEnabled(false);
    m_address = lineEdit(QStringLiteral("address"));
    m_port = lineEdit(QStringLiteral("port"));
    // Only digits can be typed. The default port set by resetForm does not pass through the
    // validator.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_port));
    m_localAddress = comboBox(QStringLiteral("localAddress"));
    m_password = lineEdit(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_serial = lineEdit(QStringLiteral("serial"));
    // Read-only, not just disabled: setFormEnabled enables the field again, and it must still
    // refuse typing.
    m_serial->setReadOnly(true);
    m_infoButton = new MyPushButton(tr("Get Device Info"), this);
    TextWidth::fixSize(m_infoButton, 120, 23);
    m_infoButton->setObjectName(QStringLiteral("getDeviceInfo"));

    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    grid->setContentsMargins(0, 20, 0, 0);
    // The position in this list is the grid row. The test for rows 4 and 6 below and the fixed row
    // 7 of the info button depend on it.
    const QList<QPair<QString, QWidget *>> rows = {
        {tr("Device Name:"), m_name}, {tr("Device Type:"), m_type}, {tr("IP:"), m_address},
        {tr("Device Port:"), m_port}, {tr("Local IP:"), m_localAddress}, {tr("Password:"), m_password},
        {tr("SN Code:"), m_serial}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(formLabel(rows[r].first), r, 0);
        grid->addWidget(rows[r].second, r, 1, 1, 2);
        // Every row but the local address and the SN code is required.
        if (r != 4 && r != 6)
            grid->addWidget(markLabel(this), r, 3);
    }
    // The fields span columns 1 and 2; the button takes column 2 alone and so sits towards their
    // right end.
    grid->addWidget(m_infoButton, 7, 2);

    m_continueButton = new MyPushButton(tr("Save And Add"), this);
    TextWidth::fixSize(m_continueButton, 110, 23);
    m_continueButton->setObjectName(QStringLiteral("saveAndContinue"));
    m_saveButton = new MyPushButton(tr("Save"), this);
    TextWidth::fixSize(m_saveButton, 65, 23);
    m_saveButton->setObjectName(QStringLiteral("save"));
    m_cancelButton = new MyPushButton(tr("Cancel"), this);
    TextWidth::fixSize(m_cancelButton, 65, 23);
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addWidget(m_continueButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 45, 5, 35);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    m_localAddress->addItems(localAddresses());
    QString listenIp;
    int listenPort = 0;
    if (GlobalDataCenter *settings = GlobalDataCenter::instance())
        settings->getGateListenAddress(listenIp, listenPort);
    if (!listenIp.isEmpty()) {
        if (m_localAddress->findText(listenIp, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            m_localAddress->insertItem(0, listenIp);
        m_localAddress->setCurrentText(listenIp);
    }

    connect(m_infoButton, &QPushButton::clicked, this, &AddGateGuard::slotGetDeviceInfo);
    connect(m_saveButton, &QPushButton::clicked, this, &AddGateGuard::slotSave);
    setMainButton(m_saveButton);
    connect(m_continueButton, &QPushButton::clicked, this, &AddGateGuard::slotSaveAndContinue);
    connect(m_cancelButton, &QPushButton::clicked, this, &AddGateGuard::slotCancel);
    resetForm();
}

AddGateGuard::~AddGateGuard() = default;

QLabel *AddGateGuard::formLabel(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setFixedSize(110, 23);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

QLineEdit *AddGateGuard::lineEdit(const QString &objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setFixedSize(180, 23);
    edit->setStyleSheet(QStringLiteral("border-style:solid;border-width:1px;border-color:lightgray;border-radius:1px;"));
    return edit;
}

QComboBox *AddGateGuard::comboBox(const QString &objectName)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setFixedSize(180, 23);
    combo->setStyleSheet(QLatin1String(kComboStyle));
    return combo;
}

QStringList AddGateGuard::localAddresses()
{
    // The interfaces' own addresses: a name look-up could ask a name server
    // outside this computer.
    QStringList list;
    // IPv6 addresses are left out; the loopback address is among the results if its interface has
    // one.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            list << address.toString();
    }
    // Keeps the box from being empty, as validateForm passes its current text to the gate guard
    // manager.
    if (list.isEmpty())
        list << QStringLiteral("127.0.0.1");
    return list;
}

// The form is reset first, since clearing it later would remove the values loaded from the record.
// The local address is not taken from the record.
void AddGateGuard::setMode(int mode, int deviceId)
{
    resetForm();
    m_mode = mode;
    if (mode != ModifyMode)
        return;
    setTitle(tr("Edit Device"));
    m_continueButton->hide();
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(deviceId, &m_edited);
    m_name->setText(m_edited.name);
    m_address->setText(m_edited.ip);
    m_port->setText(QString::number(m_edited.port));
    m_serial->setText(m_edited.seqNum);
    m_password->setText(m_edited.passwd);
}

// The chosen local address stays as it is: it belongs to this computer, and collectForm does not
// store it with the device.
void AddGateGuard::resetForm()
{
    for (QLineEdit *edit : {m_name, m_address, m_serial, m_password})
        edit->clear();
    m_type->setCurrentIndex(0);
    m_port->setText(QStringLiteral("8090"));
    showStatus(QString());
}

void AddGateGuard::setFormEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_address, m_port, m_localAddress, m_serial,
                                                       m_password, m_infoButton, m_continueButton,
                                                       m_saveButton, m_cancelButton})
        w->setEnabled(on);
    // The type has a single entry and stays closed whatever the state of the form.
    m_type->setEnabled(false);
}

// Fields the form does not offer keep the values of a new DeviceDBInfo. The device class is fixed,
// as this dialog handles one kind only.
DeviceDBInfo AddGateGuard::collectForm() const
{
    DeviceDBInfo dev;
    dev.name = m_name->text();
    dev.devclass = kKind;
    dev.ip = m_address->text();
    dev.port = m_port->text().toInt();
    dev.seqNum = m_serial->text();
    dev.passwd = m_password->text();
    return dev;
}

// Goes from the cheap checks to the costly one: empty fields, then duplicates, then starting the
// manager, so that a refused form does not start it. Unlike the serial number, the password is
// required.
bool AddGateGuard::validateForm()
{
    if (m_name->text().isEmpty() || m_address->text().isEmpty() || m_port->text().isEmpty()
        || m_password->text().isEmpty()) {
        ZMessageBox::showMessage(this, tr("Please complete the options with * !"), ZMessageBox::Ok,
                                 tr("Data is not complete"));
        return false;
    }
    m_work = collectForm();
    if (DeviceDuplicates::report(m_work, m_mode, m_edited.deviceId)) {
        m_work.reset();
        return false;
    }
    CGateGuardManager *gates = CGateGuardManager::instance();
    // A missing manager is reported like a failed start. The address and port here are those of
    // this computer; the device's own address and port are in m_work.
    if (!gates || !gates->Init(m_localAddress->currentText(), kListenPort)) {
        ZMessageBox::showMessage(this, tr("Init SDK Fail!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

void AddGateGuard::showTestAnswer(const DEVICENOTICE *notice)
{
    m_serial->setText(notice->strText24);
}

// Removes the serial number of an earlier answer, so that collectForm does not store it for a
// different device.
void AddGateGuard::clearTestAnswer()
{
    m_serial->clear();
}

void AddGateGuard::resizeEvent(QResizeEvent *event)
{
    DeviceEditDialog::resizeEvent(event);
    // With a height of 350 the 20 pixel status line runs from 320 to 340. The layout's bottom
    // margin of 35 ends the buttons at 315, so the two do not overlap.
    m_status->move(0, height() - 30);
}
