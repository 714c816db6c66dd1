#include "PresetXml.h"

#include <algorithm>

namespace velmora
{

const std::array<XmlEntity, 5> xmlEntities { {
    { "&amp;", '&' },
    { "&lt;", '<' },
    { "&gt;", '>' },
    { "&quot;", '"' },
    { "&apos;", '\'' },
} };

std::string xmlEscape (const std::string& text)
{
    std::string escaped;
    escaped.reserve (text.size());

    for (const char c : text)
    {
        switch (c)
        {
            case '"':  escaped += "&quot;"; break;
            case '&':  escaped += "&amp;";  break;
            case '\'': escaped += "&apos;"; break;
            case '<':  escaped += "&lt;";   break;
            case '>':  escaped += "&gt;";   break;
            default:   escaped += c;        break;
        }
    }

    return escaped;
}

namespace
{
bool isTagWhiteSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/** Where `key="` starts an attribute of the tag: preceded by white space (or
    the tag's start), so "xmass=" is not "mass=", and outside any other
    attribute's value. The second rule matters because values may end in
    text like " mass=": a preset named "Big mass=" is written as
    name="Big mass=", and taking that for the mass attribute would lose the
    preset's real mass on reading. */
std::size_t findAttributeStart (const std::string& tag, const std::string& pattern)
{
    std::size_t counted = 0;
    std::ptrdiff_t quotesBefore = 0;

    for (auto hit = tag.find (pattern); hit != std::string::npos; hit = tag.find (pattern, hit + 1))
    {
        quotesBefore += std::count (tag.begin() + static_cast<std::ptrdiff_t> (counted),
                                    tag.begin() + static_cast<std::ptrdiff_t> (hit), '"');
        counted = hit;

        const bool standsAlone = hit == 0 || isTagWhiteSpace (tag[hit - 1]);
        if (standsAlone && quotesBefore % 2 == 0)
            return hit;
    }

    return std::string::npos;
}

/** Only the five predefined entities are decoded; anything else, numeric
    references included, is kept as written. */
std::string xmlUnescape (const std::string& value)
{
    std::string text;
    text.reserve (value.size());

    for (std::size_t i = 0; i < value.size();)
    {
        bool decoded = false;

        if (value[i] == '&')
        {
            for (const auto& row : xmlEntities)
            {
                const std::string entity (row.entity);
                if (value.compare (i, entity.size(), entity) == 0)
                {
                    text += row.replacement;
                    i += entity.size();
                    decoded = true;
                    break;
                }
            }
        }

        if (! decoded)
            text += value[i++];
    }

    return text;
}
} // namespace

bool findAttribute (const std::string& tag, const std::string& key, std::string& value)
{
    const auto pattern = key + "=\"";

    const auto hit = findAttributeStart (tag, pattern);
    if (hit == std::string::npos)
        return false;

    const auto valueStart = hit + pattern.size();
    if (valueStart >= tag.size())
        return false;

    const auto valueEnd = tag.find ('"', valueStart);
    if (valueEnd == std::string::npos)
        return false;

    value = xmlUnescape (tag.substr (valueStart, valueEnd - valueStart));
    return true;
}

} // namespace velmora
