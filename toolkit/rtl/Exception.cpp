/*
 * Keeps a UTF-8 copy beside each message for what(), and follows inner exceptions inward.
 */
#include "toolkit/rtl/Exception.h"

namespace tk {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toStdString())
{
}

Exception::~Exception() = default;

void Exception::setMessage(QString message)
{
    m_message = std::move(message);
    m_utf8 = m_message.toStdString();
}

std::shared_ptr<Exception> Exception::clone() const
{
    // The copy shares the inner exception with this one rather than cloning it.
    return std::make_shared<Exception>(*this);
}

const Exception& Exception::baseException() const
{
    const Exception* e = this;
    while (e->m_inner)
        e = e->m_inner.get();
    return *e;
}

} // namespace tk
