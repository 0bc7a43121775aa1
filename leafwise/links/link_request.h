#pragma once

#include "leafwise/links/link_value.h"

#include <QList>
#include <QString>

namespace leafwise {

// What the link dialog returns: the value (for several chosen files the
// folder and the names separated by NUL characters), the description and
// the options under which the value is used.
struct LinkRequest {
    QString value;
    QString description;
    QString parameters;
    bool allFiles = false; // links for all files of the value's folder
    QString filter; // their extension
    bool folder = false; // a link to the value's folder

    // Turns the request into the links to add, in the order of the rules:
    // mail address, all files of the folder (names whose last three
    // characters equal the filter's, exact case, in the order the folder
    // lists them), the folder, a program with parameters, several files,
    // several mail items (";"-separated), else the value itself. Empty
    // for an empty value. `reload` tells whether the note is shown afresh.
    QList<LinkEntry> linksToAdd(bool *reload = nullptr) const;
};

// The folder part of a path: up to and including its last separator.
QString folderPartOf(const QString &path);

} // namespace leafwise
