#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// A bar of 100 x 40 tab buttons without pages; the caller manages the body.
// A tab whose text is wider grows to it, and the bar to its tabs.
class ZTabTitle : public QWidget
{
    Q_OBJECT
public:
    explicit ZTabTitle(QWidget *parent = nullptr);
    ~ZTabTitle() override;

    // n of 0 or less is ignored; surplus buttons are deleted through the event loop.
    void setTabCount(int n);
    int tabCount() const { return m_buttons.size(); }
    void setTabText(int index, const QString &text);
    QSize sizeHint() const override;

signals:
    void signalCurrentTabChange(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *makeButton(int index, const QString &style);
    void placeButtons();
    void select(QPushButton *button);

    QString m_selectedStyle;
    QString m_normalStyle;
    QPushButton *m_firstButton;
    QList<QPushButton *> m_buttons;
};
