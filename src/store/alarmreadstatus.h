#pragma once

// The read state of one alarm at one moment.
struct AlarmReadStatus {
    enum class Case { readVisible, unread, hidden };

    Case kind = Case::unread;
    double remaining = 0; // seconds left before a read alarm hides; readVisible only

    static AlarmReadStatus readVisible(double remaining) { return {Case::readVisible, remaining}; }
    static AlarmReadStatus unread() { return {Case::unread, 0}; }
    static AlarmReadStatus hidden() { return {Case::hidden, 0}; }

    bool operator==(const AlarmReadStatus&) const = default;
};
