#pragma once

#include <QWidget>

class OperateButton;

// The last cell of a library row: Delete, Modify, Import and Export, each
// reporting the row's library id.
class FaceLibraryOperateButton : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLibraryOperateButton(const QString &libraryId, QWidget *parent = nullptr);
    ~FaceLibraryOperateButton() override;

    QString libraryId() const { return m_id; }
    OperateButton *button(const QString &name) const;

signals:
    void deleteClicked(QString id);
    void modifyClicked(QString id);
    void importClicked(QString id);
    void exportClicked(QString id);

public slots:
    void deleteSlot();
    void modifySlot();
    void importSlot();
    void exportSlot();

private:
    QString m_id;
};
