#pragma once

// Which items a page of a list shows: total items, the page size and the
// page shown. Pages count from 1; with no items there is no page.
class Paging
{
public:
    Paging(int total = 0, int perPage = 1);

    int total() const { return m_total; }
    int perPage() const { return m_perPage; }
    int pageCount() const;
    // The page taken into 1..pageCount(); 1 when there are no pages.
    int clamp(int page) const;
    // Items first() to end() - 1 of page (clamped), in order.
    int first(int page) const;
    int end(int page) const;

private:
    int m_total;
    int m_perPage;
};
