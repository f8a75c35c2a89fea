#pragma once

#include <QPushButton>

// The tab button of a TabWidget; a click reports the page index it carries.
class TabPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TabPushButton(QWidget *parent = nullptr);
    ~TabPushButton() override;

    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

signals:
    void signalSelected(int index);

private:
    int m_index = 0;
};
