#pragma once

#include <QTableWidget>

struct DecoderWndBindInfo;

// The sources bound to the selected window of the TV-wall scene page, one row
// each: window, address and channel, dwell time and stream. For now it keeps
// the window's binding record and lists its sources; the table's own look
// comes with the TV-wall operation.
class TvWallSourceBindTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit TvWallSourceBindTable(QWidget *parent = nullptr);
    ~TvWallSourceBindTable() override;

    // Copies the record (when given) and rebuilds the rows from the copy.
    void setBindData(const DecoderWndBindInfo *bind);
    const DecoderWndBindInfo &bindData() const { return *m_bind; }

private:
    void rebuildRows();

    DecoderWndBindInfo *m_bind;
};
