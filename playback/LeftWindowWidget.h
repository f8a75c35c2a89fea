#pragma once

#include <QWidget>

class QLabel;

// The names column of the time line: "window1" to "window36", one per row of
// the record bars, with the selected row outlined. Holding a button and
// moving over it shows the name of the channel each window plays.
class LeftWindowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LeftWindowWidget(QWidget *parent = nullptr);

    int selectedRow() const { return m_selectedRow; }
    QLabel *hoverLabel() const { return m_hoverLabel; }
    // The name of the channel window (1-based) plays, or the text for none.
    static QString channelNameOfWindow(int window);

signals:
    void rowSelected(int row);

public slots:
    void setSelectedRow(int row);
    void hideHoverLabel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double m_rowHeight = 31.0;
    int m_selectedRow = -1;
    QLabel *m_hoverLabel = nullptr;
};
