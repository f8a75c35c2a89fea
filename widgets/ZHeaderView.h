#pragma once

#include <QHeaderView>
#include <QMap>

// A header drawing a tri-state check box in chosen sections. A press on such
// a section cycles its box and reports the new state; setting a state from
// code reports nothing, so a table's select-all cannot loop.
class ZHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~ZHeaderView() override;

    void setCheckable(int column, bool on);
    // False, with nothing changed, for a negative column or one past the
    // number of stored states.
    bool setCheckState(int state, int column);
    int checkState(int column) const { return m_checkStates.value(column, Qt::Unchecked); }

signals:
    void signalCheckBoxStateChange(Qt::CheckState state, int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    // A section with a box has room for it left of its text, and as much
    // on the right, so that the text stays centred.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QMap<int, bool> m_checkableColumns;
    QMap<int, int> m_checkStates;
};
