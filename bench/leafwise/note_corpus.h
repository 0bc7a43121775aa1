#pragma once

#include <QString>

// The notes leafwise's benchmarks store: the same titles and bodies on every
// run, so that figures from different runs compare.
namespace leafwise::bench {

constexpr int kNotes = 100000;

// "Note n about <word>": every 20th title has the same word.
QString noteTitle(int n);

// About 2 KB of RTF as a rich-text control writes it: paragraphs, some bold,
// coloured italics, an escaped accent ("café"). Every 1000th body also holds
// "crème", a word few notes have.
QString noteBody(int n);

} // namespace leafwise::bench
