#pragma once

#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "support/exchangerig.h"

// The article table at its start-up contents on the rig's link, and the exchanges reading
// `editor` as the editor row.
template <typename Line> struct ArticleRigOn : ExchangeRig<Line>
{
    explicit ArticleRigOn(const QString& decimalSeparator, int timeoutMs = 5000)
        : ExchangeRig<Line>(timeoutMs), exchanges(&this->link, &table, [this] { return editor; })
    {
        exchanges.setDecimalSeparator(decimalSeparator);
    }

    vantro::ArticleTable table;
    vantro::ArticleEditor editor;
    vantro::ArticleExchanges exchanges;
};

using ArticleRig = ArticleRigOn<vantro::FakeSerialLine>;
