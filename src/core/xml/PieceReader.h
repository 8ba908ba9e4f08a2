// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Document.h"

#include <cstddef>
#include <memory>
#include <string>

namespace brevane::xml {

// A large file whose document element holds many children, read and parsed a piece at a time, so that
// neither the whole file nor the whole tree is held at once. Each piece is a document of its own: the
// file's text up to the end of the document element's start tag, some of its children whole, and the
// element's end tag (the rest of the file in the last piece). Every piece must be one that
// Document::parsePlainInPlace() takes; the pieces then hold exactly the children of the file's document
// element, in order, with the same attributes.
// A file that is no such text (a declaration or comment, an empty document element, a row with children
// or a '>' inside a value where a piece would end, a fault anywhere) is not read in pieces: next() returns
// false with failed() set, at any piece, and the caller reads the file whole, which finds any fault and
// its place.
class PieceReader {
  public:
    // Pieces of about pieceBytes of children each.
    PieceReader(const std::string& path, std::size_t pieceBytes);
    ~PieceReader();
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    // The next piece, parsed into doc; false after the last one, or with failed() set.
    bool next(Document& doc);
    bool failed() const { return m_failed; }
    // The bytes of the last piece (Document::takeBytes()), once its tree is no longer needed: the next
    // piece is read into them.
    void recycle(std::unique_ptr<char[]> bytes);

  private:
    // Reads on until at least `wanted` bytes wait or the file ends; false on a read error.
    bool readUpTo(std::size_t wanted);
    // Reads into `to` until room bytes are read or the file ends; got: how many. False on a read error.
    bool readInto(char* to, std::size_t room, std::size_t& got);
    bool fail();

    std::string m_path;
    std::size_t m_pieceBytes;
    int m_fd = -1;
    bool m_atEnd = false; // the whole file is read
    bool m_done = false;  // the last piece was given
    bool m_failed = false;
    std::string m_head;              // the file up to the end of the document element's start tag
    std::string m_closing;           // "</name>"
    std::string m_waiting;           // read, not yet in a piece: it starts between two children
    std::unique_ptr<char[]> m_spare; // a piece's bytes given back, and their size
    std::size_t m_spareCapacity = 0;
    std::size_t m_lastCapacity = 0;
    std::size_t m_read = 0; // bytes read so far
};

} // namespace brevane::xml
