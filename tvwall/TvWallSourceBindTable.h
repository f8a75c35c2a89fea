#pragma once

#include <QTableWidget>

struct DecoderWndBindInfo;

// The sources bound to the selected window of the TV-wall scene page, one row
// each: window, address and channel, dwell time and stream. It keeps a copy
// of the window's source list until the next window or until the TV walls
// change.
class TvWallSourceBindTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit TvWallSourceBindTable(QWidget *parent = nullptr);
    ~TvWallSourceBindTable() override;

    // Copies the record (when given) and rebuilds the rows from the copy.
    void setBindData(const DecoderWndBindInfo *bind);
    const DecoderWndBindInfo &bindData() const { return *m_bind; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildRows();
    void clearBind();

    DecoderWndBindInfo *m_bind;
};
