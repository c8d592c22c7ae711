#pragma once
// A model's name as the database writes it, with the kind the analysis
// computes resolved once, when the name is set: the inner loops switch on the
// kind, while files, captions and messages keep the text.

#include <ostream>
#include <string>
#include <string_view>

template <class Kind, Kind (*Resolve)(std::string_view)> class Model_Name {
public:
    Model_Name() : kind_(Resolve({})) {}
    Model_Name(std::string text) : text_(std::move(text)), kind_(Resolve(text_)) {}
    Model_Name(const char* text) : Model_Name(std::string(text)) {}
    Model_Name& operator=(std::string text) {
        text_ = std::move(text);
        kind_ = Resolve(text_);
        return *this;
    }
    Model_Name& operator=(const char* text) { return *this = std::string(text); }

    Kind Of() const { return kind_; }
    const std::string& Text() const { return text_; }
    operator const std::string&() const { return text_; }

    bool operator==(const Model_Name& other) const { return text_ == other.text_; }
    bool operator==(std::string_view text) const { return text_ == text; }
    bool operator==(const char* text) const { return text_ == text; }
    friend std::ostream& operator<<(std::ostream& out, const Model_Name& name) { return out << name.text_; }

private:
    std::string text_;
    Kind kind_;
};

/// The mechanical models with a stiffness; Other for soil, the no-model line and the rest.
enum class Mechanical_Kind { Other, Linear_Elastic, Maxwell_Chain, Burger_Model };
Mechanical_Kind Mechanical_Kind_Of(std::string_view line);
using Mechanical_Model_Name = Model_Name<Mechanical_Kind, Mechanical_Kind_Of>;

/// The hydration models; None for "NO H" and anything unknown.
enum class Hydration_Kind { None, Constant, Core, Dani, Piwi };
Hydration_Kind Hydration_Kind_Of(std::string_view keyword);
using Hydration_Model_Name = Model_Name<Hydration_Kind, Hydration_Kind_Of>;
