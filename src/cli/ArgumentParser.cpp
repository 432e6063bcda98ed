// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentParser.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <sstream>

namespace pellorin::cli {
namespace {

// Sorts command-line words into options and positionals by a command's syntax table, and lays out
// the same table as usage and help text. parseArguments looks for a request for help, reads the
// words from left to right and only then checks the number of positionals and the required
// options; wholeOption and numberOption later turn an option's stored text into a number within a
// range. On the help side commandHelp joins usageLines, wrapText and optionList, the last two of
// which fill their lines through wrapWords. Bad input ends in a UsageError.
const OptionSyntax* findOption(const CommandSyntax& syntax, std::string_view name) {
    const auto it = std::find_if(syntax.options.begin(), syntax.options.end(),
                                 [&](const OptionSyntax& o) { return o.name == name; });
    return it == syntax.options.end() ? nullptr : &*it;
}

// A lone "-" is a positional, but "-5" counts as an option, so a positional like it has to come
// after "--".
bool looksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

std::string optionUsage(const OptionSyntax& o) {
    return o.valueName.empty() ? o.name : o.name + " " + o.valueName;
}

UsageError outOfRange(std::string_view name, const std::string& least, const std::string& most,
                      const std::string& text) {
    return UsageError(std::string(name) + " takes a number from " + least + " to " + most +
                      ", not " + text);
}

std::string needsValue(const OptionSyntax& o) {
    return o.name + " needs a value (" + o.valueName + ")";
}

// Words of text in lines of at most width characters, each after indent.
void wrapWords(std::ostringstream& out, const std::string& text, std::size_t width,
               const std::string& indent, const std::string& firstIndent) {
    std::istringstream words(text);
    std::string word;
    std::string line = firstIndent;
    bool lineEmpty = true;
    // Splits at any white space, so runs of spaces and line breaks in the text become single
    // spaces.
    while (words >> word) {
        // A line may fill the width exactly: at 78, a line of 70 takes a word of 7 (70 + 1 + 7)
        // but not one of 8. A word longer than the width is not cut, since an empty line accepts
        // whatever comes.
        if (!lineEmpty && line.size() + 1 + word.size() > width) {
            out << line << '\n';
            line = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            line += ' ';
        }
        line += word;
        lineEmpty = false;
    }
    // Text without words writes nothing, not even the first indent.
    if (!lineEmpty) {
        out << line << '\n';
    }
}

} // namespace

ParsedArgs parseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    // A pass of its own ahead of the parsing, so that help is given even when other words are
    // wrong. It stops at "--", after which "--help" is an ordinary positional.
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help") {
            parsed.help = true;
            return parsed;
        }
    }
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(arg)) {
            parsed.positionals.push_back(arg);
            continue;
        }
        // Splits at the first "=", so "--out=a=b" gives --out the value "a=b". Without one, substr
        // takes the whole word as the name.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSyntax* option = findOption(syntax, name);
        if (option == nullptr) {
            throw UsageError("unknown option " + name);
        }
        if (parsed.has(name)) {
            throw UsageError(name + " is given more than once");
        }
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError(name + " takes no value");
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // The increment steps over the value so that it is not read again as a word. A next
            // word such as "-5" is accepted as a value; one that starts with "--" has to be
            // written with "=".
            value = args[++i];
        } else {
            throw UsageError(needsValue(*option));
        }
        // Catches "--out=" as well as an empty word given as the value.
        if (!option->valueName.empty() && value.empty()) {
            throw UsageError(needsValue(*option));
        }
        parsed.options.emplace(name, std::move(value));
    }
    // Names the first positional not filled: with one given of two, that is the one at index 1.
    if (parsed.positionals.size() < syntax.positionals.size()) {
        throw UsageError("missing " + syntax.positionals[parsed.positionals.size()]);
    }
    if (parsed.positionals.size() > syntax.positionals.size()) {
        throw UsageError("unexpected argument " + parsed.positionals[syntax.positionals.size()]);
    }
    for (const OptionSyntax& o : syntax.options) {
        if (o.required && !parsed.has(o.name)) {
            throw UsageError("missing " + optionUsage(o));
        }
    }
    return parsed;
}

int wholeOption(const ParsedArgs& args, std::string_view name, int fallback, int least, int most) {
    const auto text = args.value(name);
    // The fallback is returned without a range check, so it may lie outside least and most.
    if (!text) {
        return fallback;
    }
    const std::optional<long long> value = strictInteger(*text);
    // Compared as long long before the cast; as both limits are ints, the cast cannot lose
    // anything.
    if (!value || *value < least || *value > most) {
        throw outOfRange(name, std::to_string(least), std::to_string(most), *text);
    }
    return static_cast<int>(*value);
}

double numberOption(const ParsedArgs& args, std::string_view name, double fallback, double least,
                    double most) {
    const auto text = args.value(name);
    if (!text) {
        return fallback;
    }
    const std::optional<double> value = strictNumber(*text);
    // strictNumber allows spaces round the number; an option value has none.
    if (!value || *value < least || *value > most ||
        text->find_first_of(" \t") != std::string::npos) {
        throw outOfRange(name, plainNumber(least), plainNumber(most), *text);
    }
    return *value;
}

std::string usageLines(const CommandSyntax& syntax) {
    std::vector<std::string> parts = syntax.positionals;
    for (const OptionSyntax& o : syntax.options) {
        if (o.required) {
            parts.push_back(optionUsage(o));
        }
    }
    for (const OptionSyntax& o : syntax.options) {
        if (!o.required) {
            parts.push_back("[" + optionUsage(o) + "]");
        }
    }
    std::string line = "usage: " + std::string(toolName) + " " + syntax.name;
    // One more than the line's length, to line up with the first part: "usage: pellorin-cli
    // render" has 26 characters, so later lines are indented by 27.
    const std::string indent(line.size() + 1, ' ');
    std::string text;
    // The first line already holds the command's name, so the first part needs a space before it.
    bool lineEmpty = false;
    for (const std::string& part : parts) {
        if (!lineEmpty && line.size() + 1 + part.size() > 78) {
            text += line + '\n';
            line = indent;
            lineEmpty = true;
        }
        line += lineEmpty ? part : " " + part;
        lineEmpty = false;
    }
    return text + line + '\n';
}

std::string optionList(const std::vector<OptionSyntax>& options) {
    constexpr std::size_t column = 24;
    std::ostringstream out;
    for (const OptionSyntax& o : options) {
        std::string left = "  " + optionUsage(o);
        // At least two spaces must part the columns, so an option of more than 22 characters, its
        // indent included, gets a line to itself and its help starts on the next, after 24 spaces.
        if (left.size() + 2 > column) {
            out << left << '\n';
            left.clear();
        }
        left.resize(column, ' ');
        wrapWords(out, o.help, 78, std::string(column, ' '), left);
    }
    return out.str();
}

std::string wrapText(const std::string& text, std::size_t width) {
    std::ostringstream out;
    std::istringstream lines(text);
    std::string line;
    std::string paragraph;
    // Does nothing for an empty paragraph, so it may be called at every break and once more at the
    // end.
    const auto flush = [&] {
        wrapWords(out, paragraph, width, "", "");
        paragraph.clear();
    };
    while (std::getline(lines, line)) {
        if (line.empty()) {
            flush();
            out << '\n';
        } else if (line.front() == ' ') {
            flush();
            out << line << '\n';
        } else {
            // Lines in a row are joined and filled afresh; wrapWords drops the extra space at the
            // front.
            paragraph += " " + line;
        }
    }
    flush();
    return out.str();
}

std::string commandHelp(const CommandSyntax& syntax) {
    // --help is added to a copy for the option list; the usage line is made from the syntax itself
    // and does not show it.
    std::vector<OptionSyntax> options = syntax.options;
    options.push_back({"--help", "", "Show this help and exit."});
    std::string text;
    text += usageLines(syntax) + "\n";
    text += wrapText(syntax.summary) + "\n";
    if (!syntax.description.empty()) {
        text += wrapText(syntax.description) + "\n";
    }
    text += "Options:\n" + optionList(options);
    return text;
}

} // namespace pellorin::cli
