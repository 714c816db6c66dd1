#include "PresetXml.h"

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

    // A key only counts on its own: "xmass=" must not be taken for "mass=".
    auto hit = tag.find (pattern);
    while (hit != std::string::npos && hit > 0 && ! isTagWhiteSpace (tag[hit - 1]))
        hit = tag.find (pattern, hit + key.size());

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
