#pragma once

#include <QString>

// One output node of a network video decoder: an NvdNodeTable row of the
// device store. Arrays of these come from DeviceDatabase::selectNvdNodes and
// go back through DeviceDatabase::releaseNvdNodes.
struct NvdNodeDBInfo
{
    int id = 0;         // given by the store on insert
    QString name;
    QString ip;
    int port = 0;
    int webport = 0;
    int master = 0;     // device id of the decoder that owns the node
    int parent = 0;
    QString nodeid;     // empty while not linked
    QString devtype;
    QString mac;
    QString user;
    QString pass;       // sent to the node, so kept readable
    QString mark;       // status text; empty means online
};
