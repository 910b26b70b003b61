#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace store {

// What went wrong, with a message the user can read (Portuguese).
struct Error {
    enum class Code {
        Missing,       // the database file does not exist
        WrongPassword, // the file is encrypted with another password
        NotADatabase,  // the file is not a database (or is corrupt)
        ReadOnly,      // the file cannot be written, or was opened read-only
        Busy,          // another program holds the database's lock
        DuplicateKey,  // an insert hit the unique key of a case table
        NotFound,      // no row with that key
        Invalid,       // bad input (unknown table, column, wrong value kind)
        Io,            // any other engine or file failure
    };
    Code code = Code::Io;
    QString message;
};

// A value or an Error; the small stand-in for std::expected (C++23).
template <typename T> class Result {
public:
    Result(T value)
        : data_(std::move(value)) {}
    Result(Error error)
        : data_(std::move(error)) {}
    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(data_); }
    const T& value() const { return std::get<0>(data_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(data_); }

private:
    std::variant<T, Error> data_;
};

struct Done {};
using Status = Result<Done>;
inline Status success() {
    return Done{};
}

} // namespace store
