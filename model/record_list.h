// The singly linked lists of game-file records (nations, developments, effects,
// events): the list owns them. A reader appends a section's records in the
// file's order and the writer writes them in list order, so that a save
// loaded holds its lists as the game saved held them, and saved again is the
// same file; the rules push new records at the head. The lists whose records
// fill themselves from their table of numbers read and write their section
// here.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/list_section.h"
#include "model/record_fields.h"

template <typename Record>
class record_list {
public:
    record_list() = default;
    ~record_list() { clear(); }
    record_list(const record_list&) = delete;
    record_list& operator=(const record_list&) = delete;

    Record* first() const { return head_; }
    // Puts a record at the head of the list; the list owns it.
    void push(Record* record) {
        record->next = head_;
        head_ = record;
        ++changes_;
    }
    // The end of the list, where a reader appends; `append` puts a record
    // there and moves the end past it.
    Record** end_of_list() {
        Record** at = &head_;
        while (*at) at = &(*at)->next;
        return at;
    }
    void append(Record**& at, Record* record) {
        record->next = nullptr;
        *at = record;
        at = &record->next;
        ++changes_;
    }
    // Counts the pushes, appends and clears: what is made from the list holds
    // while the count stays the same.
    std::uint64_t changes() const { return changes_; }
    // Deletes every record and leaves the list empty.
    void clear() {
        ++changes_;
        while (head_) {
            Record* r = head_;
            head_ = r->next;
            delete r;
        }
    }
    // The first record in list order that passes the test; none when no record does.
    template <typename Test>
    Record* find_first(Test test) const {
        for (Record* r = head_; r; r = r->next)
            if (test(*r)) return r;
        return nullptr;
    }

protected:
    // Reads a list section of records that parse their own line from their
    // table of numbers: each line up to the closing line makes a new record
    // at the end of the list, then fills it. The check before a load says
    // what a line lacks; the reader only reads.
    bool read_records(const std::string& file_name, const list_frame& frame) {
        gamefile::LineReader in;
        if (!open_list_section(in, file_name, frame.keyword)) return false;
        Record** at = end_of_list();
        read_checked_list(in, frame.keyword, frame.closing,
                          [this, &at](const std::string& line, std::vector<std::string>&) {
                              Record* r = new Record;
                              append(at, r);
                              r->parse(line);
                          });
        return true;
    }
    // Writes the section in list order (form B).
    void write_records(std::ostream& out, const list_frame& frame) const {
        gamefile::Writer w(out);
        w.keyword_b(frame.keyword);
        for (const Record* r = head_; r; r = r->next) w.line(r->line());
        w.closing_b(frame.closing);
    }

    Record* head_ = nullptr;

private:
    std::uint64_t changes_ = 0;
};
