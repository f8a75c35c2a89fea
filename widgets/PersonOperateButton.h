#pragma once

#include <QWidget>

class OperateButton;
class QHBoxLayout;

// The last cell of a person row: Delete, Modify and Config, each reporting
// the row's key (the person id). Tables without a configuration hide Config.
class PersonOperateButton : public QWidget
{
    Q_OBJECT
public:
    explicit PersonOperateButton(const QString &key, QWidget *parent = nullptr);
    ~PersonOperateButton() override;

    QString key() const { return m_key; }
    // A row reused for another person reports the new key.
    void setKey(const QString &key) { m_key = key; }
    void hideConfigButton();

    OperateButton *deleteButton() const { return m_delete; }
    OperateButton *modifyButton() const { return m_modify; }
    OperateButton *configButton() const { return m_config; }

signals:
    void deleteClicked(QString key);
    void modifyClicked(QString key);
    void configClicked(QString key);

public slots:
    void deleteSlot();
    void modifySlot();
    void configSlot();

private:
    QString m_key;
    QHBoxLayout *m_layout;
    OperateButton *m_delete;
    OperateButton *m_modify;
    OperateButton *m_config;
};
