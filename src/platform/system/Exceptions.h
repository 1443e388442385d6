#pragma once
// The program's exception kinds. The application object catches whatever
// escapes an event handler and reports it by kind.

#include <QString>
#include <stdexcept>

namespace plat {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message = {})
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

class OutOfBoundsException : public Exception { using Exception::Exception; };
class NilObjectException : public Exception { using Exception::Exception; };
class KeyNotFoundException : public Exception { using Exception::Exception; };
class TypeMismatchException : public Exception { using Exception::Exception; };
class StackOverflowException : public Exception { using Exception::Exception; };

// An error of the database engine: a number and a message. The message may
// name what failed (the SQL statement, say) before the engine's own words;
// reason() is those words alone, for a user who cannot read a statement.
class DatabaseException : public Exception {
public:
    DatabaseException(int number, const QString &message, const QString &reason = {})
        : Exception(message), m_number(number), m_reason(reason.isEmpty() ? message : reason) {}
    int number() const { return m_number; }
    QString reason() const { return m_reason; }

private:
    int m_number;
    QString m_reason;
};

} // namespace plat
