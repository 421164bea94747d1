#pragma once

#include <QString>

#include <exception>
#include <memory>

namespace tk {

// The failure path of the toolkit and of programs on it. An exception carries a message and,
// when it was raised while another one was being handled, that other one as its inner exception.
class Exception : public std::exception {
public:
    explicit Exception(QString message = {});
    ~Exception() override;

    [[nodiscard]] const QString& message() const { return m_message; }
    void setMessage(QString message);

    // The class name shown by error boxes ("Exception", "EDatabaseError", ...).
    [[nodiscard]] virtual QString className() const { return QStringLiteral("Exception"); }
    [[nodiscard]] virtual std::shared_ptr<Exception> clone() const;

    [[nodiscard]] const std::shared_ptr<Exception>& innerException() const { return m_inner; }
    void setInnerException(std::shared_ptr<Exception> inner) { m_inner = std::move(inner); }
    // The innermost exception of the chain: this one when it has no inner exception.
    [[nodiscard]] const Exception& baseException() const;

    [[nodiscard]] const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
    std::shared_ptr<Exception> m_inner;
};

// Gives a named kind of exception its class name and copy without repeating them per kind.
template <class Derived, class Base = Exception>
class ExceptionKind : public Base {
public:
    using Base::Base;
    [[nodiscard]] QString className() const override { return QString::fromLatin1(Derived::kClassName); }
    [[nodiscard]] std::shared_ptr<Exception> clone() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// A silent exception: it ends a command without any message.
class EAbort final : public ExceptionKind<EAbort> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EAbort";
};

class EDatabaseError final : public ExceptionKind<EDatabaseError> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EDatabaseError";
};

class EObserverException final : public ExceptionKind<EObserverException> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EObserverException";
};

// A file could not be opened for reading.
class EFOpenError final : public ExceptionKind<EFOpenError> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EFOpenError";
};

class EConvertError final : public ExceptionKind<EConvertError> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EConvertError";
};

// Bad stored data: a definition or style text that cannot be read or applied.
class EReadError final : public ExceptionKind<EReadError> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EReadError";
};

// A file could not be loaded because the memory it needs is more than the process can get.
class EOutOfMemory final : public ExceptionKind<EOutOfMemory> {
public:
    using ExceptionKind::ExceptionKind;
    static constexpr const char* kClassName = "EOutOfMemory";
};

} // namespace tk
