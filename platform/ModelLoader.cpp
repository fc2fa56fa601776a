/*
 * Reads a model through Assimp and flattens its node tree into one vertex list and one index list.
 * CollectMeshes first walks the tree and pairs each mesh with its accumulated transform.
 * LoadModelFile then takes the materials in order and has AppendMesh add the meshes that use each
 * one, so a material's triangles form one unbroken index range. The collected entries point into
 * the scene, which the importer owns, so they must not outlive it.
 */
#include "platform/ModelLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace {

// One AI_MATKEY_COLOR_ macro expands to key, type and index together, which is why the calls seem
// to pass only three arguments.
Vector4 Colour(const aiMaterial& material, const char* key, unsigned type, unsigned index, Vector4 fallback) {
    aiColor4D colour;
    if (material.Get(key, type, index, colour) != aiReturn_SUCCESS) {
        return fallback;
    }
    return {colour.r, colour.g, colour.b, colour.a};
}

ModelMaterial ReadMaterial(const aiMaterial& source) {
    ModelMaterial result;
    Material& m = result.material;
    m.diffuse = Colour(source, AI_MATKEY_COLOR_DIFFUSE, {1, 1, 1, 1});
    m.ambient = Colour(source, AI_MATKEY_COLOR_AMBIENT, {});
    m.specular = Colour(source, AI_MATKEY_COLOR_SPECULAR, {});
    m.emissive = Colour(source, AI_MATKEY_COLOR_EMISSIVE, {});
    float power = 0.0f;
    // Without a shininess in the file, power keeps the default that Material gives it.
    if (source.Get(AI_MATKEY_SHININESS, power) == aiReturn_SUCCESS) {
        m.power = power;
    }
    aiString texture;
    if (source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == aiReturn_SUCCESS) {
        result.textureFile = texture.C_Str();
    }
    return result;
}

struct Placed {
    const aiMesh* mesh;
    aiMatrix4x4 transform;
};

// Frames place their meshes; the model is the union of every mesh where its frames put it.
void CollectMeshes(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                   std::vector<Placed>& out) {
    // Assimp multiplies column vectors, so the node's own transform applies first and its parents'
    // after it. A mesh named by two nodes is listed twice and gets its own copy of the vertices
    // for each.
    const aiMatrix4x4 transform = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        out.push_back({scene.mMeshes[node.mMeshes[i]], transform});
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        CollectMeshes(scene, *node.mChildren[i], transform, out);
    }
}

void AppendMesh(const Placed& placed, ModelData& model) {
    const aiMesh& mesh = *placed.mesh;
    const bool moved = !placed.transform.IsIdentity();
    // Normals take the inverse transpose of the 3x3 part, which keeps them perpendicular to the
    // surface under uneven scaling: a scale of (2, 1, 1) halves a normal's x before it is
    // normalised. The translation drops out.
    aiMatrix3x3 normalTransform(placed.transform);
    normalTransform.Inverse().Transpose();
    // Face indices count from the mesh's own first vertex. With 100 vertices already in the model,
    // a face's index 2 is stored as 102.
    const auto base = uint32_t(model.vertices.size());
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        aiVector3D position = mesh.mVertices[v];
        aiVector3D normal = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D();
        if (moved) {
            position = placed.transform * position;
            normal = (normalTransform * normal).NormalizeSafe();
        }
        const aiVector3D uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D();
        model.vertices.push_back(
            {{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {uv.x, uv.y}});
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3) {
            continue; // points and lines have no surface to draw
        }
        for (unsigned k = 0; k < 3; ++k) {
            model.indices.push_back(base + face.mIndices[k]);
        }
    }
}

} // namespace

std::optional<ModelData> LoadModelFile(const std::string& path, std::string& error) {
    Assimp::Importer importer;
    // ConvertToLeftHanded undoes the importer's own change of handedness: positions, normals,
    // winding and texture coordinates stay as the file has them.
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_ConvertToLeftHanded |
                                                       aiProcess_JoinIdenticalVertices);
    if (scene == nullptr || scene->mRootNode == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        error = importer.GetErrorString();
        return std::nullopt;
    }
    std::vector<Placed> placed;
    CollectMeshes(*scene, *scene->mRootNode, aiMatrix4x4(), placed);

    ModelData model;
    // A material that no mesh uses still gets a subset, with zero counts, so that subsets and
    // materials keep matching by position.
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
        model.materials.push_back(ReadMaterial(*scene->mMaterials[m]));
        ModelSubset subset;
        subset.firstIndex = uint32_t(model.indices.size());
        subset.firstVertex = uint32_t(model.vertices.size());
        for (const Placed& p : placed) {
            if (p.mesh->mMaterialIndex == m) {
                AppendMesh(p, model);
            }
        }
        subset.indexCount = uint32_t(model.indices.size()) - subset.firstIndex;
        subset.vertexCount = uint32_t(model.vertices.size()) - subset.firstVertex;
        model.subsets.push_back(subset);
    }
    // A file of only points and lines imports without error but leaves no indices, so it is turned
    // down here.
    if (model.indices.empty()) {
        error = "no triangles";
        return std::nullopt;
    }
    return model;
}
