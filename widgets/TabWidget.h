#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class MyPushButton;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TabPushButton;

// A row of tab buttons over a stack of pages, with an optional shadow frame
// and "import" / "export" buttons at the right end of the row.
class TabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr, bool shadow = false);
    ~TabWidget() override;

    // The page's index in the stack, or -1 (nothing added) for a null page.
    int addTab(QWidget *page, const QString &title, const QSize &size = QSize(120, 30));
    // No signal; an index that no tab carries keeps the current tab.
    void setCurrentIndex(int index);
    // -1 while there is no tab.
    int currentIndex() const;
    QWidget *currentWidget() const;
    int count() const { return m_tabs.size(); }
    // The parent for pages about to be added: a page made with it is not
    // moved, and so not styled again, by addTab().
    QWidget *pageParent() const;
    void setImportExportVisible(bool visible);

signals:
    void currentChanged(int index);
    void signalImportConfig();
    void signalExportConfig();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Each tab at its given width, wider where its title needs it.
    void fitTabs();

    bool m_shadow;
    QList<TabPushButton *> m_tabs;
    QList<int> m_tabWidths;
    TabPushButton *m_current = nullptr;
    TabPushButton *m_previous = nullptr;
    MyPushButton *m_importButton;
    MyPushButton *m_exportButton;
    QPushButton *m_closeButton;
    QStackedWidget *m_stack;
    QHBoxLayout *m_tabRow;
    QVBoxLayout *m_mainLayout;
    QString m_selectedStyle;
    QString m_normalStyle;
    QPixmap m_shadowPicture;
};
