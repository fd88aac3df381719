// The avatar's model without its pictures: which item each category wears, the colour last
// given to each category, and so which image each of the 17 part layers and the underwear show.
// The avatar manager mirrors it into display layers and saves the pictures.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace quivera {

using Colour = std::array<double, 3>;  // red, green, blue from 0 to 1

class AvatarFigure {
public:
    // Bottom to top; the underwear lies just above UNDERWEAR_BELOW, so under every garment.
    static const std::vector<std::string>& layerOrder();
    static constexpr const char* UNDERWEAR_BELOW = "body";
    // The categories the player edits, in the order of the creator's tabs.
    static const std::vector<std::string>& categoriesOrder();
    // The order in which a new or randomised figure visits the categories: head before mouth
    // and hair before eyebrows, so lips and eyebrows keep a colour of their own.
    static const std::vector<std::string>& buildOrder();

    // An item index of the category that the gender may wear ("M" or "F"), uniform over them.
    static int getRandomItem(engine::Random& random, const std::string& category,
                             const std::string& gender);
    // With a name a random figure (a housemate), without one the gender's basic figure.
    static AvatarFigure create(engine::Random& random, const std::optional<std::string>& name,
                               const std::string& gender);

    explicit AvatarFigure(std::string gender);

    void addItem(const std::string& category, int index);
    void removeItem(const std::string& category);
    void tint(const std::string& category, const Colour& colour);
    bool isComplete() const;
    void randomize(engine::Random& random);

    const std::string& gender() const { return m_gender; }
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::map<std::string, int>& items() const { return m_items; }
    const std::map<std::string, Colour>& tints() const { return m_tints; }
    std::optional<int> itemOf(const std::string& category) const;

    // The image a part layer shows ("catalog/hair_10.png"), or empty.
    const std::string& layerImage(const std::string& layer) const;
    // The colour a part layer is tinted with; back layers other than body's and hair's never are.
    std::optional<Colour> layerTint(const std::string& layer) const;
    bool showsLowerUnderwear() const { return !m_items.count("bottom"); }
    bool showsUpperUnderwear() const { return m_gender == "F" && !m_items.count("top"); }

private:
    void tintLayer(const std::string& layer, const Colour& colour);

    std::string m_gender;
    std::optional<std::string> m_name;
    std::map<std::string, int> m_items;
    std::map<std::string, Colour> m_tints;
    std::map<std::string, std::string> m_layerImages;
    std::map<std::string, Colour> m_layerTints;
};

}  // namespace quivera
