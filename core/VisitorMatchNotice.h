#pragma once

#include <cstddef>

struct Kavo_Proto_t;
class DEVICENOTICE;

// The face comparison answer (905) as the visitor page reads it: the
// candidates' person ids and scores in two arrays, the compared feature in
// pData and the capturing device in nWindow, all owned by the notice.
class VisitorMatchNotice
{
public:
    // Reads at most blockBytes of the record's block and frees the block.
    static void convert(Kavo_Proto_t &rec, size_t blockBytes, DEVICENOTICE &notice);
};
