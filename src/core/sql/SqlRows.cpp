#include "core/sql/SqlRows.h"

SqlGroupedRows::SqlGroupedRows(SqlRows rows, int parent_column)
    : _rows(std::move(rows))
{
    const int n = _rows.size();
    int begin = 0;
    while (begin < n) {
        const qint64 parent = _rows.at(begin, parent_column).toLongLong();
        int end = begin + 1;
        while (end < n && _rows.at(end, parent_column).toLongLong() == parent)
            ++end;
        _ranges.insert(parent, { begin, end });
        begin = end;
    }
}
