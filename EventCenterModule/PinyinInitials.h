#pragma once

class QByteArray;
class QString;

// The pinyin initials of a GB2312 text: each Chinese character of the two
// levels becomes its upper-case initial, every other byte stays as it is,
// and the result is read as UTF-8 ("\xd6\xd0\xb9\xfa" gives "ZG").
QString toPinyinInitials(const QByteArray &gb2312);
