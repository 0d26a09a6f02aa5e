/*
 * Asks the file system for the type of entry at a path; the error-code overloads report failure
 * through the returned type instead of throwing.
 */
#include "client/fileplace.h"

namespace FilePlace {

std::filesystem::file_type typeAt(const QString& path) {
    std::error_code error;
    return std::filesystem::status(std::filesystem::path(path.toStdU16String()), error).type();
}

std::filesystem::file_type entryAt(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(std::filesystem::path(path.toStdU16String()), error)
        .type();
}

} // namespace FilePlace
