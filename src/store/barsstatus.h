#pragma once

#include <QString>

// The state of the bars feed, read by the chart's placeholder.
struct BarsStatus {
    enum class Case {
        failed,  // fetching failed while no bars are held; `text` is shown
        loading, // nothing fetched yet
        ok,      // bars are held
        missing, // the dashboard has no bars endpoint (HTTP 404)
        empty,   // the answer held no bars
    };

    Case kind = Case::loading;
    QString text; // failed only

    static BarsStatus failed(const QString& text) { return {Case::failed, text}; }
    static BarsStatus loading() { return {Case::loading, {}}; }
    static BarsStatus ok() { return {Case::ok, {}}; }
    static BarsStatus missing() { return {Case::missing, {}}; }
    static BarsStatus empty() { return {Case::empty, {}}; }

    bool operator==(const BarsStatus&) const = default;
};
