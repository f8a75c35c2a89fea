#pragma once

#include "DetachablePage.h"

class QLabel;
class QVBoxLayout;

// The version page: a background picture with one line "Version:" and the
// version text of the skin file.
class VersionWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit VersionWidget(QWidget *parent = nullptr);
    ~VersionWidget() override;

    QLabel *versionLabel() const { return m_versionLabel; }

public slots:
    void translateLanguage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_prefix;
    QLabel *m_background;
    QLabel *m_versionLabel;
};
