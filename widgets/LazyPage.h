#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

// A page of a tab or stack whose content is made the first time the page is
// shown, or asked for; until then it is one empty widget. For pages that only
// act on an operator's request and follow nothing while hidden.
class LazyPage : public QWidget
{
    Q_OBJECT
public:
    // make builds the content with the given parent.
    using Factory = std::function<QWidget *(QWidget *parent)>;

    explicit LazyPage(Factory make, QWidget *parent = nullptr);
    ~LazyPage() override;

    // Builds the content when it does not exist yet.
    QWidget *content();
    bool isBuilt() const { return m_content != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Factory m_make;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout;
};
