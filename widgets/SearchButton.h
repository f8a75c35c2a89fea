#pragma once

#include <QPushButton>

class QLineEdit;

// The search (or return) button at the right end of a line edit. Each click
// flips the search state and reports the new one.
class SearchButton : public QPushButton
{
    Q_OBJECT
public:
    explicit SearchButton(QLineEdit *edit);

    void setSearchState(bool state);
    bool searchState() const { return m_searchState; }
    void showSearchIcon();
    void showReturnIcon();

signals:
    void searchButtonClicked(bool state);

public slots:
    void clickedslot();

private:
    bool m_searchState = false;
};
