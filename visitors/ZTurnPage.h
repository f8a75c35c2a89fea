#pragma once

#include <QWidget>

class QPushButton;

// The "Pre" / "Next" bar under the guest table.
class ZTurnPage : public QWidget
{
    Q_OBJECT
public:
    explicit ZTurnPage(QWidget *parent = nullptr);
    ~ZTurnPage() override;

    QPushButton *preButton() const { return m_pre; }
    QPushButton *nextButton() const { return m_next; }

signals:
    // A jump to a page; no control of the bar asks for one yet.
    void signalTurnPage(int page);
    void signalNextPage();
    void signalPrePage();

private:
    QPushButton *m_pre;
    QPushButton *m_next;
};
